/*
 * Has the decoding module open the path and owns the result.
 */
#include "platform/video/VideoStream.h"

#include "platform/video/VideoModule.h"

namespace platform {

VideoStream::VideoStream(std::string path) : _decoding(VideoModule::Open(path)) {}

VideoStream::~VideoStream() = default;

} // namespace platform
