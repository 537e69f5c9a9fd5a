#!/usr/bin/env bash
# The layering of the code, by its includes. Each folder of src/ is a library over the ones before
# it in this order, and includes only from itself and from them; the linker holds the same order,
# this check says where an include breaks it. Inside the platform nothing below the engine includes
# from engine/, and inside a folder a few sub-folders keep an order of their own.
set -euo pipefail
cd "$(dirname "$0")/.."

order=(platform core input animation audio geometry ui gate promo game app)

failed=0
report() {
    echo "layering: $1" >&2
    echo "$2" | sed 's/^/  /' >&2
    failed=1
}

# Project includes are quoted and rooted at src/ ("platform/...", "core/...").
includes_outside() {
    local where=$1 allowed=$2
    grep -rnE '^\s*#\s*include\s+"' $where --include='*.h' --include='*.cpp' |
        grep -vE "#\s*include\s+\"($allowed)/" || true
}

# Every folder of src/ has its place in the order.
for dir in src/*/; do
    folder=$(basename "$dir")
    if [[ " ${order[*]} " != *" $folder "* ]]; then
        report "src/$folder has no place in the order of the libraries (tools/check_layers.sh, src/CMakeLists.txt)" "$dir"
    fi
done

allowed=""
for folder in "${order[@]}"; do
    allowed=${allowed:+$allowed|}$folder
    [ -d "src/$folder" ] || continue
    found=$(includes_outside "src/$folder" "$allowed")
    [ -z "$found" ] || report "src/$folder includes from a folder above it (the order is ${order[*]})" "$found"
done

found=$(grep -rnE '^\s*#\s*include\s+"platform/engine/' src/platform --include='*.h' --include='*.cpp' |
    grep -v '^src/platform/engine/' || true)
[ -z "$found" ] || report "a folder below the engine includes from it (reach the services through services/Services.h)" "$found"

# Inside a folder: sub-folders that stand on others of the same folder, never the other way.
below() {
    local upper=$1 lower=$2
    found=$(grep -rnE "^\s*#\s*include\s+\"$upper/" "src/$lower" --include='*.h' --include='*.cpp' || true)
    [ -z "$found" ] || report "src/$lower includes from src/$upper, which stands on it" "$found"
}
below ui/dialogs ui/translation
below game/level game/path
# What the root of ui/ holds sits below all of its sub-folders.
found=$(grep -nE '^\s*#\s*include\s+"ui/[a-z]+/' src/ui/*.h src/ui/*.cpp 2>/dev/null || true)
[ -z "$found" ] || report "src/ui/ holds what its sub-folders share, and includes none of them" "$found"

exit "$failed"
