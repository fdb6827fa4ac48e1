/*
 * Reads a clip into memory on its own thread and hands `done` either all the bytes or a reason for
 * the failure. Destroying a Download asks the thread to stop and waits for it, so `done` is still
 * called then, and must not itself destroy the Download.
 */
#include "engine/video/Download.h"

#include "engine/video/MediaStream.h"

namespace tov
{
namespace
{
constexpr std::size_t LargestClip = 256 << 20;

Fetched Fetch(const std::string& address, std::stop_token stop)
{
    av_log_set_level(AV_LOG_QUIET);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "http,https,tcp,tls", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    av_dict_set_int(&options, "rw_timeout", 15 * AV_TIME_BASE, 0);
    // The library polls this while it waits, so a stop request also ends a stalled read.
    const AVIOInterruptCB interrupt{
        [](void* token) -> int { return static_cast<std::stop_token*>(token)->stop_requested(); }, &stop};
    AVIOContext* connection = nullptr;
    int result = avio_open2(&connection, address.c_str(), AVIO_FLAG_READ, &interrupt, &options);
    av_dict_free(&options);

    std::string bytes;
    unsigned char block[1 << 16];
    while (result >= 0 && bytes.size() <= LargestClip)
    {
        result = avio_read(connection, block, sizeof block);
        bytes.append(block, block + std::max(result, 0));
    }
    avio_closep(&connection);
    // Only reaching the end counts as success. Leaving the loop without an error means that the
    // limit was passed.
    if (result != AVERROR_EOF)
        return {.failure = result < 0 ? DescribeMediaError(result) : "the clip is too large"};
    return {.bytes = std::move(bytes)};
}
} // namespace

Download::Download(std::string address, std::function<void(Fetched)> done)
    : _thread(
          [address = std::move(address), done = std::move(done)](std::stop_token stop) { done(Fetch(address, stop)); })
{
}
} // namespace tov
