#include "promo/ftp/FTPHelper.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace Tamboro::Tools {

FTPHelper::FTPHelper(std::string hostIP, std::string userName, std::string password)
    : _host(std::move(hostIP)), _user(std::move(userName)), _pass(std::move(password)),
      _client(_host, _user, _pass) {}

void FTPHelper::Failed(const std::string& operation, const std::string& error) const {
    platform::Log::Error("FTP " + operation + " failed: " + error);
}

void FTPHelper::Download(const std::string& remoteFile, const std::string& localFile) {
    std::string error;
    if (!_client.Download(remoteFile, localFile, static_cast<std::size_t>(std::max(bufferSize, 1)), error)) {
        Failed("download", error);
    }
}

void FTPHelper::Upload(const std::string& remoteFile, const std::string& localFile) {
    std::string error;
    if (!_client.Upload(remoteFile, localFile, static_cast<std::size_t>(std::max(bufferSize, 1)), error)) {
        Failed("upload", error);
    }
}

std::string FTPHelper::Reply(const std::string& operation, const std::vector<std::string>& commands,
                             const std::string& path) {
    std::string error;
    std::optional<std::string> reply = _client.Commands(commands, error);
    if (!reply) {
        Failed(operation + " of '" + path + "'", error);
        return {};
    }
    return *reply;
}

void FTPHelper::CreateDirectory(const std::string& newDirectory) {
    Reply("MKD", {"MKD " + newDirectory}, newDirectory);
}

void FTPHelper::Rename(const std::string& currentFileNameAndPath, const std::string& newFileName) {
    const std::size_t slash = currentFileNameAndPath.rfind('/');
    const bool ownFolder = newFileName.find('/') != std::string::npos || slash == std::string::npos;
    const std::string target =
        ownFolder ? newFileName : currentFileNameAndPath.substr(0, slash + 1) + newFileName;
    Reply("RENAME", {"RNFR " + currentFileNameAndPath, "RNTO " + target}, currentFileNameAndPath);
}

void FTPHelper::Delete(const std::string& deleteFile) {
    Reply("DELE", {"DELE " + deleteFile}, deleteFile);
}

std::string FTPHelper::GetFileCreatedDateTime(const std::string& fileName) {
    return Reply("MDTM", {"MDTM " + fileName}, fileName);
}

std::string FTPHelper::GetFileSize(const std::string& fileName) {
    return Reply("SIZE", {"SIZE " + fileName}, fileName);
}

std::vector<std::string> FTPHelper::Listing(const std::string& directory, bool detailed) {
    std::string error;
    std::optional<std::vector<std::string>> lines = _client.List(directory, detailed, error);
    if (!lines) {
        Failed(std::string(detailed ? "LIST" : "NLST") + " of '" + directory + "'", error);
        return {""};
    }
    // Each line as the server gave it, and the empty string the listing's shape ends with.
    lines->push_back("");
    return *lines;
}

std::vector<std::string> FTPHelper::DirectoryListSimple(const std::string& directory) {
    return Listing(directory, false);
}

std::vector<std::string> FTPHelper::DirectoryListDetailed(const std::string& directory) {
    return Listing(directory, true);
}

} // namespace Tamboro::Tools
