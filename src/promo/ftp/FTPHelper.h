#pragma once

#include "platform/network/FtpClient.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// A small blocking FTP client for tools that move files to and from a server: one object per
/// server and account, one call per file operation. Every call blocks until the server has
/// answered; a failure is logged (never with the password) and gives the empty result.
class FTPHelper {
public:
    /// `hostIP` with its scheme and without a trailing "/" ("ftp://127.0.0.1:2121").
    FTPHelper(std::string hostIP, std::string userName, std::string password);

    const std::string& host() const { return _host; }
    const std::string& user() const { return _user; }
    /// Bytes a transfer moves at a time.
    int bufferSize = 2048;

    /// The local file gets the remote one's bytes; it is replaced only by a whole download.
    void Download(const std::string& remoteFile, const std::string& localFile);
    void Upload(const std::string& remoteFile, const std::string& localFile);
    void CreateDirectory(const std::string& newDirectory);
    /// `newFileName` names the file in the folder of `currentFileNameAndPath` unless it names a
    /// folder of its own.
    void Rename(const std::string& currentFileNameAndPath, const std::string& newFileName);
    void Delete(const std::string& deleteFile);
    /// The server's MDTM time ("20270102175612"); empty on an error.
    std::string GetFileCreatedDateTime(const std::string& fileName);
    /// The size in bytes as the server gives it; empty on an error.
    std::string GetFileSize(const std::string& fileName);
    /// The listing's lines and one empty string after them; one empty string for an empty folder
    /// or an error.
    std::vector<std::string> DirectoryListSimple(const std::string& directory);
    std::vector<std::string> DirectoryListDetailed(const std::string& directory);

private:
    std::string Reply(const std::string& operation, const std::vector<std::string>& commands,
                      const std::string& path);
    std::vector<std::string> Listing(const std::string& directory, bool detailed);
    void Failed(const std::string& operation, const std::string& error) const;

    std::string _host;
    std::string _user;
    std::string _pass;
    platform::FtpClient _client;
};

} // namespace Tamboro::Tools
