#include "backend/client/Link.h"

#include "backend/client/Client.h"
#include "backend/common/Crypto.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Text.h"

#include <algorithm>

namespace tov::backend
{

using namespace std::chrono_literals;

namespace
{

constexpr int64_t RenewalPauseMilliseconds = 1000;
constexpr auto ClosingPatience = 3s;
constexpr int Unauthenticated = static_cast<int>(ErrorCode::Unauthenticated);

} // namespace

bool Link::Entry::RetryWithNewToken()
{
    if (!identity || std::exchange(retried, true))
        return false;
    identity->idToken = nullptr;
    return true;
}

Link::Link(std::unique_ptr<Transport> transport, const Device& device)
    : _transport(std::move(transport)), _client(ToBase64(SecretBytes(16))), _device(device.id),
      _signIn(device.signInFile)
{
    _transport->Start({_client, _device});
}

void Link::Issue(Request request, OnReply onReply)
{
    Enqueue(std::move(request), _signIn.Current(), std::move(onReply));
    SendWaiting();
    _views.Announce();
}

void Link::Enqueue(Request request, IdentityPtr identity, OnReply onReply)
{
    request.id = ++_lastId;
    if (request.Writes())
        _views.Propose(request, Clock::UnixMillis() + _clockOffset);
    _queue.push_back({std::move(identity), std::move(request), std::move(onReply)});
}

void Link::Call(HttpRequest request, IdentityPtr identity, Responder respond)
{
    _queue.push_back({.identity = std::move(identity), .call = std::move(request), .respond = std::move(respond)});
    SendWaiting();
}

void Link::Fetch(HttpRequest request, Responder respond)
{
    StartFetch(std::move(request), [this, respond = std::move(respond)](HttpResponse response) {
        if (!_closing)
            respond(std::move(response));
    });
}

void Link::StartFetch(HttpRequest request, Responder respond)
{
    request.device = _device;
    _fetches.emplace(++_lastId, std::move(respond));
    _transport->Fetch(_lastId, std::move(request));
}

std::string Link::NewPushKey()
{
    return _pushKeys.Next(Clock::UnixMillis() + _clockOffset);
}

int64_t Link::Listen(Views::View view)
{
    view.identity = _signIn.Current();
    const int64_t listener = _views.Add(std::move(view));
    Attach(listener, *_views.All().at(listener));
    SendWaiting();
    return listener;
}

void Link::Attach(int64_t listener, const Views::View& view)
{
    if (view.path == ClockOffsetPath())
        return;
    const auto onReply = [this, listener, path = view.path](Reply reply) {
        if (!reply.error)
            _views.Load(listener, std::move(reply.value));
        else if (_views.Remove(listener))
            log::Error("Cannot listen to /{}: {}", path.Text(), reply.error->what());
    };
    Enqueue({.operation = Operation::Listen, .path = view.path, .listener = listener}, view.identity, onReply);
}

void Link::Unlisten(int64_t listener)
{
    if (!_views.Remove(listener))
        return;
    Enqueue({.operation = Operation::Unlisten, .listener = listener}, nullptr, nullptr);
    SendWaiting();
}

Link::Entry Link::TakeFront()
{
    Entry entry = std::move(_queue.front());
    _queue.pop_front();
    return entry;
}

void Link::SendWaiting()
{
    while (!_calling && !_renewing && _sent < std::min(_queue.size(), MaxUnanswered))
    {
        Entry& entry = _queue[_sent];
        if (entry.call ? _sent > 0 : _state != State::Connected)
            return;
        if (entry.identity && entry.identity->NeedsRenewal())
        {
            if (entry.call || Clock::UnixMillis() >= _nextRenewalAt)
                Renew(entry.identity);
            return;
        }
        if (entry.call)
            return SendCall(entry);
        entry.request.token = entry.identity ? entry.identity->idToken : nullptr;
        entry.request.answered = _answered;
        _transport->Send(_session, entry.request);
        ++_sent;
    }
}

void Link::SendCall(Entry& entry)
{
    _calling = true;
    entry.call->token = entry.identity && entry.identity->idToken ? *entry.identity->idToken : "";
    StartFetch(*entry.call, [this](HttpResponse response) { OnCallAnswered(std::move(response)); });
}

void Link::OnCallAnswered(HttpResponse response)
{
    _calling = false;
    if (response.status == Unauthenticated && _queue.front().RetryWithNewToken())
        return;
    if (const Entry entry = TakeFront(); !_closing)
        entry.respond(std::move(response));
}

void Link::Renew(const IdentityPtr& identity)
{
    _renewing = true;
    StartFetch({true, "/auth/refresh", EncodeForm({{"secret", identity->refreshToken}})},
               [this, identity](const HttpResponse& response) { OnRenewed(identity, response); });
}

void Link::OnRenewed(const IdentityPtr& identity, const HttpResponse& response)
{
    _renewing = false;
    if (response.status == Unauthenticated)
    {
        identity->revoked = true;
        identity->idToken = nullptr;
    }
    else if (response.status != 200 || !identity->Accept(response.body))
    {
        _nextRenewalAt = Clock::UnixMillis() + RenewalPauseMilliseconds;
        if (!_queue.empty() && _queue.front().call && _queue.front().identity == identity)
            OnCallAnswered(response.status == 200 ? UnreachableResponse("its answer is malformed") : response);
        return;
    }
    if (identity == _signIn.Current())
        _signIn.Set(identity->revoked ? nullptr : identity);
}

// Offline, a call that waits behind database requests fails as it would have on its own.
void Link::FailStuckCalls()
{
    const auto firstRequest = std::ranges::find_if(_queue, [](const Entry& entry) { return !entry.call; });
    const auto stuck =
        std::stable_partition(firstRequest, _queue.end(), [](const Entry& entry) { return !entry.call; });
    const std::vector<Entry> calls(std::make_move_iterator(stuck), std::make_move_iterator(_queue.end()));
    _queue.erase(stuck, _queue.end());
    for (const Entry& entry : calls)
        entry.respond(UnreachableResponse("there is no connection"));
}

void Link::Pump()
{
    if (std::exchange(_pumping, true))
        return;
    Receive(0ms);
    TendListeners();
    if (_state == State::Offline)
        FailStuckCalls();
    _views.Announce();
    _pumping = false;
}

// Drops those whose owner is gone, and tells the clock offset to those that wait for it.
void Link::TendListeners()
{
    std::vector<int64_t> lapsed;
    for (const auto& [listener, view] : _views.All())
    {
        if (!view->owner.IsAlive())
            lapsed.push_back(listener);
        else if (view->path == ClockOffsetPath() && !view->live && _state == State::Connected)
            _views.Load(listener, _clockOffset);
    }
    for (const int64_t listener : lapsed)
        Unlisten(listener);
}

void Link::Receive(std::chrono::milliseconds patience)
{
    for (Arrival& arrival : _transport->Receive(patience))
        Guard([&] { std::visit([this](auto& what) { On(what); }, arrival); });
    SendWaiting();
}

void Link::On(const arrival::Connected& connected)
{
    _state = State::Connected;
    _session = connected.session;
    _clockOffset = connected.clockOffset;
    _nextRenewalAt = 0;
    CheckTheWorldHoldsWrites();
}

// A world restored from a backup takes the writes that were made after that copy for new, and would apply again what
// was written on the strength of the later world. So the first thing that a new session does is to look.
void Link::CheckTheWorldHoldsWrites()
{
    const IdentityPtr identity = _signIn.Current();
    if (!identity)
        return;
    // The world keeps what a client wrote as each account apart.
    const auto applied = _appliedBy.find(identity->user.id);
    if (applied == _appliedBy.end())
        return;
    Entry check{.identity = identity,
                .call = HttpRequest{.target = "/functions/client-LastWrite?" + EncodeForm({{"client", _client}})},
                .respond = [this, applied = applied->second](const HttpResponse& response) {
                    const std::optional<int64_t> held =
                        response.status == 200 ? text::ParseInt64(response.body) : std::nullopt;
                    if (!held || *held >= applied)
                        return;
                    log::Warning("The world has been restored from an earlier copy since this client wrote to it");
                    _appliedBy.clear();
                    _worldReplaced = true;
                    FailWaitingWrites(Error(ErrorCode::Gone, "The world has been restored from an earlier copy "
                                                             "since this write was made."));
                }};
    // A call that is under way stays at the front until its answer comes.
    _queue.insert(_calling ? std::next(_queue.begin()) : _queue.begin(), std::move(check));
}

void Link::FailWaitingWrites(const Error& error)
{
    std::vector<Entry> failed;
    for (auto entry = _queue.begin() + static_cast<std::ptrdiff_t>(_sent); entry != _queue.end();)
    {
        if (entry->request.Writes())
        {
            failed.push_back(std::move(*entry));
            entry = _queue.erase(entry);
        }
        else
            ++entry;
    }
    for (const Entry& entry : failed)
    {
        const Reply reply{.id = entry.request.id, .error = error};
        _views.Receive(reply);
        if (entry.onReply && !_closing)
            entry.onReply(reply);
    }
}

void Link::On(const arrival::Disconnected&)
{
    LoseSession(std::exchange(_replacingSession, false) ? State::Connecting : State::Offline);
}

void Link::LoseSession(State state)
{
    if (std::exchange(_state, state) != State::Connected)
        return;
    _sent = 0;
    // Listeners are attached again after the writes, which may have been applied already: a value read before them
    // would hold a write that is still laid over it too.
    std::erase_if(_queue, [](const Entry& entry) { return entry.request.listener != 0; });
    _views.LoseSession();
    for (const auto& [listener, view] : _views.All())
        Attach(listener, *view);
}

void Link::ReplaceSession()
{
    _transport->EndSession(_session);
    _replacingSession = true;
    LoseSession(State::Connecting);
}

void Link::On(arrival::Replied& replied)
{
    if (_state != State::Connected || replied.session != _session)
        return;
    if (!replied.reply.Answers())
        _views.Receive(replied.reply);
    else if (_sent > 0 && replied.reply.id == _queue.front().request.id)
        OnAnswer(std::move(replied.reply));
    else
        ReplaceSession();
    _views.Announce();
}

void Link::OnAnswer(Reply reply)
{
    if (reply.EndsSession() && _queue.front().RetryWithNewToken())
        return ReplaceSession();

    const Entry entry = TakeFront();
    _answered = reply.id;
    if (!reply.error && entry.request.Writes())
        _appliedBy[entry.identity ? entry.identity->user.id : ""] = reply.id;
    --_sent;
    _views.Receive(reply);
    if (reply.EndsSession())
        ReplaceSession();
    _views.Announce();
    if (entry.onReply && !_closing)
        entry.onReply(std::move(reply));
}

void Link::On(arrival::Fetched& fetched)
{
    if (const auto fetch = _fetches.extract(fetched.call))
        fetch.mapped()(std::move(fetched.response));
}

void Link::Close()
{
    _closing = true;
    _views.Clear();
    const auto isWrite = [](const Entry& entry) { return entry.request.Writes(); };
    const auto deadline = std::chrono::steady_clock::now() + ClosingPatience;
    while (_state != State::Offline && std::ranges::any_of(_queue, isWrite) &&
           std::chrono::steady_clock::now() < deadline)
        Receive(10ms);
    if (const auto lost = std::ranges::count_if(_queue, isWrite); lost > 0)
        log::Warning("{} writes were not answered before the client closed", lost);

    // Taken out first, since dropping a task may run code that comes back here.
    _sent = 0;
    const auto queue = std::exchange(_queue, {});
    const auto fetches = std::exchange(_fetches, {});
}

} // namespace tov::backend
