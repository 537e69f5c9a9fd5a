#!/usr/bin/env bash
# The layering of the code, by its includes: the platform knows nothing of the system, core uses
# nothing but the platform, and no folder of the platform below its engine reaches up to it.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
report() {
    echo "layering: $1" >&2
    echo "$2" | sed 's/^/  /' >&2
    failed=1
}

# Project includes are quoted and rooted at src/ ("platform/...", "core/...").
includes_outside() {
    local folder=$1 allowed=$2
    grep -rnE '^\s*#\s*include\s+"' "src/$folder" --include='*.h' --include='*.cpp' |
        grep -vE "#\s*include\s+\"($allowed)/" || true
}

found=$(includes_outside platform platform)
[ -z "$found" ] || report "the platform includes code of the system" "$found"

found=$(includes_outside core 'platform|core')
[ -z "$found" ] || report "core includes code other than the platform's and its own" "$found"

found=$(grep -rnE '^\s*#\s*include\s+"platform/engine/Engine\.h"' src/platform --include='*.h' --include='*.cpp' |
    grep -v '^src/platform/engine/' || true)
[ -z "$found" ] || report "a folder below the engine includes it (reach the services through engine/Services.h)" "$found"

exit "$failed"
