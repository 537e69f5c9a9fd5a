/*
 * Answers a web transfer from a local file. RunFileTransfer has FileAddressPath turn the address
 * into a path, reads that file and leaves either a body or an error text in the transfer. It does
 * not set the transfer's finished flag, so that stays with the caller's side.
 */
#include "platform/network/FileTransfer.h"

#include "platform/data/HexDigit.h"
#include "platform/files/ReadableFile.h"
#include "platform/network/WebTransfer.h"

namespace platform {

std::optional<std::string> FileAddressPath(std::string_view url) {
    constexpr std::string_view scheme = "file://";
    if (url.substr(0, scheme.size()) != scheme) {
        return std::nullopt;
    }
    std::string_view rest = url.substr(scheme.size());
    constexpr std::string_view localhost = "localhost";
    if (rest.substr(0, localhost.size()) == localhost) {
        rest.remove_prefix(localhost.size());
    }
    if (rest.empty() || rest.front() != '/') {
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Needs two hex digits after the sign: "%20" becomes 2 * 16 + 0 = 32, a space. A cut-off
        // or malformed escape such as "%4" at the end or "%zz" is copied as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 &&
            HexDigit(rest[i + 2]) >= 0) {
            const char decoded = static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            // A null inside the path would end it early wherever it is used as a C string.
            if (decoded == '\0') {
                return std::nullopt;
            }
            path += decoded;
            // Steps over both digits, so decoded text is not decoded again: "%2541" gives "%41".
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

void RunFileTransfer(WebTransfer& transfer) {
    const auto path = FileAddressPath(transfer.url);
    if (!path) {
        transfer.error = "the address " + transfer.url + " names no local file";
    } else {
        // Bytes (videos, archives) may be as large as the largest files the game reads.
        const FileKind kind = transfer.kind == WebResultKind::Picture ? FileKind::Picture
                              : transfer.kind == WebResultKind::Text  ? FileKind::Text
                                                                      : FileKind::Sound;
        ReadableFile file = ReadableFile::Open(*path, kind);
        std::optional<std::string> bytes;
        if (file.isOpen()) {
            bytes = file.ReadAll();
        }
        // Still empty both when the file did not open and when reading it failed, so one branch
        // reports both.
        if (!bytes) {
            // A body of exactly maxBytes passes; a larger one becomes an error and is not cut to
            // fit.
            transfer.error = file.missing() ? "no file at " + *path : file.error();
        } else if (bytes->size() > transfer.limits.maxBytes) {
            transfer.error = "the body of " + transfer.url + " is larger than its limit of " +
                             std::to_string(transfer.limits.maxBytes) + " bytes";
        } else {
            transfer.body = std::move(*bytes);
        }
    }
}

} // namespace platform
