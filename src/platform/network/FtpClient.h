#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A blocking FTP client over one server and account: each call is one whole exchange (binary,
/// passive, the connection kept for the next call) that returns when the server has answered.
/// The account goes to the server only as credentials, never inside an address, so no logged
/// address or error carries the password.
class FtpClient {
public:
    FtpClient(std::string host, std::string user, std::string password);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    /// RETR into a temporary file beside `local`, which replaces `local` only once whole.
    bool Download(std::string_view remote, const std::filesystem::path& local, std::size_t bufferSize,
                  std::string& error);
    /// STOR, done when the server has confirmed that it holds the whole file.
    bool Upload(std::string_view remote, const std::filesystem::path& local, std::size_t bufferSize,
                std::string& error);
    /// Commands without data ("MKD a", "RNFR a" + "RNTO b", "DELE a"), in order; the server's last
    /// reply text ("213 20270102175612" gives "20270102175612").
    std::optional<std::string> Commands(const std::vector<std::string>& commands, std::string& error);
    /// The lines of a folder's listing: names only (NLST), or the server's long format (LIST).
    std::optional<std::vector<std::string>> List(std::string_view folder, bool detailed, std::string& error);

    /// The address of a path on the server ("ftp://host" + "/" + path).
    std::string AddressOf(std::string_view path) const;
    /// An address with any "user:password@" left out, for logging.
    static std::string WithoutCredentials(std::string_view address);

private:
    struct Handle;
    std::string _host;
    std::string _user;
    std::string _password;
    std::unique_ptr<Handle> _handle;
};

} // namespace platform
