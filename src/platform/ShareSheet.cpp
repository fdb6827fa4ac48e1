/*
 * Hands the text to the clipboard function and raises Copied only on success.
 */
#include "platform/ShareSheet.h"

namespace tov::platform
{

ShareResult ShareSheet::Send(const std::string& text)
{
    if (!_clipboard || !_clipboard(text))
        return {};
    Copied.Raise(text);
    return {.isShared = true, .target = "clipboard"};
}

} // namespace tov::platform
