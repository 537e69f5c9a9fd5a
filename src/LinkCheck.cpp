// The link checks' program: it only has to link (src/CMakeLists.txt).
int main() {
    return 0;
}
