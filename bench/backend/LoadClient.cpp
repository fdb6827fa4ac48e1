/*
 * Plays one player's side of the server protocol in coroutines: HTTP for signing in and calling
 * functions, a web socket for numbered requests and their replies. SignIn has to finish before
 * Call, which dereferences the token stored there. Receive keeps the highest reply id, and Send
 * reports it with the next request.
 */
#include "backend/LoadClient.h"

#include "backend/common/Crypto.h"

namespace tov::bench
{
using namespace backend;
using namespace backend::net;

awaitable<void> LoadClient::Connect()
{
    co_await _dialer.OpenSession(*_socket, {ToBase64(SecretBytes(16)), "device"});
    // Beast's pings need a read to be under way, which an idle client here does not have.
    _socket->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
}

awaitable<void> LoadClient::SignIn()
{
    const Value answer = Value::Parse(co_await Fetch({true, "/auth/anonymous"}));
    _uid = answer.At("user/id").Text();
    _token = std::make_shared<const std::string>(answer["idToken"].Text());
}

awaitable<std::string> LoadClient::Call(std::string function, std::string query)
{
    return Fetch({.target = "/functions/" + function + "?qvy=QVY_prod&userId=" + _uid + "&" + query, .token = *_token});
}

awaitable<std::string> LoadClient::Fetch(HttpRequest request)
{
    const HttpResponse response = co_await _dialer.Fetch(std::move(request));
    if (response.status != 200)
        throw std::runtime_error(response.body);
    co_return response.body;
}

awaitable<void> LoadClient::Send(Request request)
{
    request.id = ++_lastId;
    request.answered = _answered;
    request.token = _token;
    const std::string message = _codec.Encode(request);
    co_await _socket->async_write(asio::buffer(message), Await);
}

awaitable<Reply> LoadClient::Receive()
{
    if (_unread.empty())
    {
        _buffer.clear();
        co_await _socket->async_read(_buffer, Await);
        // One message can hold several replies, a line each. The view points into the buffer, so
        // the next read waits until the last line is taken.
        _unread = {static_cast<const char*>(_buffer.data().data()), _buffer.size()};
    }
    Reply reply = DecodeReply(TakeLine(_unread));
    if (reply.error)
        throw *reply.error;
    _answered = std::max(_answered, reply.id);
    co_return reply;
}

awaitable<Reply> LoadClient::Ask(Request request)
{
    co_await Send(std::move(request));
    // Takes the next unread reply without comparing ids, so replies still due from earlier calls
    // of Send have to be received first.
    co_return co_await Receive();
}

void LoadClient::Close()
{
    error_code ignored;
    beast::get_lowest_layer(*_socket).socket().close(ignored);
}
} // namespace tov::bench
