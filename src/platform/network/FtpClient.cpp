#include "platform/network/FtpClient.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <mutex>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// A listing larger than this is refused rather than held.
constexpr std::size_t ListingLimit = 16u << 20;

/// libcurl's own receive and send buffers, as its command-line tool takes them (and the file's):
/// the caller's buffer size is the step of the copy between the transfer and the file.
constexpr long TransferBuffer = 102400;

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct File {
    std::FILE* stream = nullptr;
    explicit File(const fs::path& path, const char* mode) : stream(std::fopen(path.c_str(), mode)) {
        if (stream != nullptr) {
            std::setvbuf(stream, nullptr, _IOFBF, TransferBuffer);
        }
    }
    ~File() {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    /// Closes now; false when what was written did not all reach the file. Not synced to the disk:
    /// the rename after it is what keeps a good file from a cut-short transfer, and a tool's
    /// download does not wait on the disk as the game's own saves do.
    bool Close() {
        const bool flushed = std::fflush(stream) == 0;
        const bool closed = std::fclose(stream) == 0;
        stream = nullptr;
        return flushed && closed;
    }
};

struct Copy {
    std::FILE* file = nullptr;
    std::size_t step = 2048;
};

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* user) {
    const auto& copy = *static_cast<Copy*>(user);
    const std::size_t length = size * count;
    for (std::size_t done = 0; done < length; done += copy.step) {
        const std::size_t part = std::min(copy.step, length - done);
        if (std::fwrite(data + done, 1, part, copy.file) != part) {
            return done;
        }
    }
    return length;
}

std::size_t ReadFromFile(char* data, std::size_t size, std::size_t count, void* user) {
    const auto& copy = *static_cast<Copy*>(user);
    const std::size_t length = size * count;
    std::size_t done = 0;
    while (done < length) {
        const std::size_t read = std::fread(data + done, 1, std::min(copy.step, length - done), copy.file);
        if (read == 0) {
            break;
        }
        done += read;
    }
    return done == 0 && std::ferror(copy.file) ? CURL_READFUNC_ABORT : done;
}

std::size_t WriteToText(char* data, std::size_t size, std::size_t count, void* text) {
    auto& target = *static_cast<std::string*>(text);
    if (target.size() + size * count > ListingLimit) {
        return 0;
    }
    target.append(data, size * count);
    return size * count;
}

std::size_t KeepReplies(char* data, std::size_t size, std::size_t count, void* replies) {
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    static_cast<std::vector<std::string>*>(replies)->push_back(std::move(line));
    return size * count;
}

std::string Reason(int code, const char* what) {
    return std::string(what) + ": " + std::strerror(code);
}

} // namespace

/// The longest the transfer loop sleeps without news from the sockets. libcurl can set up the
/// passive data connection on a kept connection and then register neither a socket nor a timer for
/// it, so its own loop (the one curl_easy_perform runs) sleeps a whole second before connecting.
constexpr int LongestQuietWaitMs = 2;

struct FtpClient::Handle {
    CURL* easy = nullptr;
    /// Holds the kept connection between exchanges.
    CURLM* multi = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    ~Handle() {
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    /// The settings every exchange starts from; the connection itself stays for the next one.
    void Prepare(const std::string& address, const std::string& user, const std::string& password) {
        curl_easy_reset(easy);
        errorText[0] = '\0';
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
        // Paths go whole with each command and the connection never changes folder, so a path
        // means the same (from the login folder) on a kept connection as on a new one.
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
        curl_easy_setopt(easy, CURLOPT_FTP_RESPONSE_TIMEOUT, 30L);
        // A server that stops sending without closing ends the call rather than hold it forever.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 30L);
    }

    /// Runs the prepared exchange to its end.
    CURLcode Run() {
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
        CURLcode result = CURLE_OK;
        bool finished = false;
        while (!finished) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    result = message->data.result;
                    finished = true;
                }
            }
            if (!finished && curl_multi_poll(multi, nullptr, 0, LongestQuietWaitMs, nullptr) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
        }
        curl_multi_remove_handle(multi, easy);
        return result;
    }

    bool Perform(const std::string& address, std::string& error) {
        const CURLcode code = Run();
        if (code == CURLE_OK) {
            return true;
        }
        error = WithoutCredentials(address) + ": " + (code == CURLE_LOGIN_DENIED ? "login refused, " : "") +
                (errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
        return false;
    }
};

FtpClient::FtpClient(std::string host, std::string user, std::string password)
    : _host(std::move(host)), _user(std::move(user)), _password(std::move(password)),
      _handle(std::make_unique<Handle>()) {
    InitialiseCurl();
    _handle->easy = curl_easy_init();
    _handle->multi = curl_multi_init();
    if (_handle->multi == nullptr && _handle->easy != nullptr) {
        curl_easy_cleanup(_handle->easy);
        _handle->easy = nullptr;
    }
}

FtpClient::~FtpClient() = default;

std::string FtpClient::AddressOf(std::string_view path) const {
    return _host + "/" + std::string(path);
}

std::string FtpClient::WithoutCredentials(std::string_view address) {
    const std::size_t scheme = address.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t end = std::min(address.find('/', start), address.size());
    const std::size_t at = address.substr(0, end).rfind('@');
    if (at == std::string_view::npos || at < start) {
        return std::string(address);
    }
    return std::string(address.substr(0, start)) + std::string(address.substr(at + 1));
}

bool FtpClient::Download(std::string_view remote, const fs::path& local, std::size_t bufferSize,
                         std::string& error) {
    if (_handle->easy == nullptr) {
        error = "no FTP transfer could be made";
        return false;
    }
    fs::path partial = local;
    partial += ".part";
    File file(partial, "wb");
    if (file.stream == nullptr) {
        error = Reason(errno, ("cannot write " + partial.string()).c_str());
        return false;
    }
    const std::string address = AddressOf(remote);
    _handle->Prepare(address, _user, _password);
    Copy copy{file.stream, std::max<std::size_t>(bufferSize, 1)};
    curl_easy_setopt(_handle->easy, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(_handle->easy, CURLOPT_WRITEDATA, &copy);
    curl_easy_setopt(_handle->easy, CURLOPT_BUFFERSIZE, TransferBuffer);
    bool done = _handle->Perform(address, error);
    if (!file.Close() && done) {
        error = "cannot write " + partial.string();
        done = false;
    }
    std::error_code code;
    if (done) {
        fs::rename(partial, local, code);
        if (code) {
            error = "cannot replace " + local.string() + ": " + code.message();
            done = false;
        }
    }
    if (!done) {
        fs::remove(partial, code);
    }
    return done;
}

bool FtpClient::Upload(std::string_view remote, const fs::path& local, std::size_t bufferSize,
                       std::string& error) {
    if (_handle->easy == nullptr) {
        error = "no FTP transfer could be made";
        return false;
    }
    std::error_code code;
    const std::uintmax_t size = fs::file_size(local, code);
    File file(local, "rb");
    if (code || file.stream == nullptr) {
        error = "cannot read " + local.string() + (code ? ": " + code.message() : Reason(errno, ""));
        return false;
    }
    const std::string address = AddressOf(remote);
    _handle->Prepare(address, _user, _password);
    curl_easy_setopt(_handle->easy, CURLOPT_UPLOAD, 1L);
    Copy copy{file.stream, std::max<std::size_t>(bufferSize, 1)};
    curl_easy_setopt(_handle->easy, CURLOPT_READFUNCTION, ReadFromFile);
    curl_easy_setopt(_handle->easy, CURLOPT_READDATA, &copy);
    curl_easy_setopt(_handle->easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(_handle->easy, CURLOPT_UPLOAD_BUFFERSIZE, TransferBuffer);
    return _handle->Perform(address, error);
}

std::optional<std::string> FtpClient::Commands(const std::vector<std::string>& commands, std::string& error) {
    if (_handle->easy == nullptr) {
        error = "no FTP transfer could be made";
        return std::nullopt;
    }
    for (const std::string& command : commands) {
        // A line break inside a path would end the command there and send the rest as commands
        // of their own.
        if (command.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
            error = "a path with a line break or a null character is refused: " + command.substr(0, 120);
            std::replace_if(
                error.begin(), error.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
            return std::nullopt;
        }
    }
    curl_slist* list = curl_slist_append(nullptr, "TYPE I");
    for (const std::string& command : commands) {
        list = curl_slist_append(list, command.c_str());
    }
    std::vector<std::string> replies;
    const std::string address = AddressOf("");
    _handle->Prepare(address, _user, _password);
    curl_easy_setopt(_handle->easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(_handle->easy, CURLOPT_QUOTE, list);
    curl_easy_setopt(_handle->easy, CURLOPT_HEADERFUNCTION, KeepReplies);
    curl_easy_setopt(_handle->easy, CURLOPT_HEADERDATA, &replies);
    const bool done = _handle->Perform(address, error);
    curl_slist_free_all(list);
    if (!done) {
        return std::nullopt;
    }
    // The last reply is the last command's: "213 20270102175612", past its code and blank.
    std::string last = replies.empty() ? std::string() : replies.back();
    const std::size_t text = last.size() > 3 ? last.find_first_not_of(' ', 3) : std::string::npos;
    return text == std::string::npos ? std::string() : last.substr(text);
}

std::optional<std::vector<std::string>> FtpClient::List(std::string_view folder, bool detailed,
                                                        std::string& error) {
    if (_handle->easy == nullptr) {
        error = "no FTP transfer could be made";
        return std::nullopt;
    }
    std::string address = AddressOf(folder);
    if (address.back() != '/') {
        address += '/';
    }
    std::string text;
    _handle->Prepare(address, _user, _password);
    curl_easy_setopt(_handle->easy, CURLOPT_DIRLISTONLY, detailed ? 0L : 1L);
    curl_easy_setopt(_handle->easy, CURLOPT_WRITEFUNCTION, WriteToText);
    curl_easy_setopt(_handle->easy, CURLOPT_WRITEDATA, &text);
    if (!_handle->Perform(address, error)) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace platform
