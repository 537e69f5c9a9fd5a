#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WebTransfer;

/// The local path of a "file://" address ("file:///a/b", "file://localhost/a/b", percent escapes
/// decoded); empty when the address is not one, or names another host.
std::optional<std::string> FileAddressPath(std::string_view url);

/// Reads a "file://" transfer's file as a regular file only (a FIFO or device is refused, never
/// waited on), within the transfer's cap, into its body or its error.
void RunFileTransfer(WebTransfer& transfer);

} // namespace platform
