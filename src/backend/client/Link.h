#pragma once

#include "backend/client/SignInState.h"
#include "backend/client/Transport.h"
#include "backend/client/Views.h"
#include "backend/common/PushKeys.h"

#include <map>

namespace tov::backend
{

struct Device;

// The heart of a client: one queue of operations, which are sent in order and kept until answered, so that a broken
// session costs nothing but time.
class Link
{
public:
    using OnReply = std::function<void(Reply)>;

    Link(std::unique_ptr<Transport> transport, const Device& device);

    // Queues a database request as the current user. A write shows in the listeners at once.
    void Issue(Request request, OnReply onReply);
    // Queues an HTTP request, which goes alone: after all before it is answered, and before anything after it is sent.
    void Call(HttpRequest request, IdentityPtr identity, Responder respond);
    // Sends an HTTP request at once, outside the queue.
    void Fetch(HttpRequest request, Responder respond);

    int64_t Listen(Views::View view);
    void Unlisten(int64_t listener);

    // Stands for the clock offset among the views' paths, where it overlaps nothing that a client can write.
    static Path ClockOffsetPath() { return Path::System(); }
    int64_t ClockOffset() const { return _clockOffset; }
    std::string NewPushKey();

    SignInState& SignIn() { return _signIn; }
    const Transport& GetTransport() const { return *_transport; }

    void Pump();
    bool IsIdle() const { return _queue.empty() && _fetches.empty(); }
    // True once after a new session found the world restored from an earlier copy, which had lost writes that this
    // client had had answered. The writes still waiting were made on the strength of the later world, and fail.
    bool TakeWorldReplaced() { return std::exchange(_worldReplaced, false); }
    // Drops all listeners and tasks, and waits a little for the writes that are still unanswered.
    void Close();

private:
    enum class State
    {
        Connecting,
        Connected,
        Offline
    };

    // A database request or, with `call`, an HTTP one.
    struct Entry
    {
        IdentityPtr identity;
        Request request;
        OnReply onReply;
        std::optional<HttpRequest> call;
        Responder respond;
        bool retried = false;

        // Whether a refused token is worth renewing, which it is once. If so, it forgets the token.
        bool RetryWithNewToken();
    };

    void Enqueue(Request request, IdentityPtr identity, OnReply onReply);
    void Attach(int64_t listener, const Views::View& view);
    Entry TakeFront();

    void SendWaiting();
    void StartFetch(HttpRequest request, Responder respond);
    void SendCall(Entry& entry);
    void Renew(const IdentityPtr& identity);
    void OnRenewed(const IdentityPtr& identity, const HttpResponse& response);
    void OnCallAnswered(HttpResponse response);
    void FailStuckCalls();

    void Receive(std::chrono::milliseconds patience);
    void On(const arrival::Connected& connected);
    void On(const arrival::Disconnected&);
    void On(arrival::Replied& replied);
    void On(arrival::Fetched& fetched);
    void OnAnswer(Reply reply);
    // Asks, before anything else of a new session, whether the world still holds the last write answered.
    void CheckTheWorldHoldsWrites();
    void FailWaitingWrites(const Error& error);
    void LoseSession(State state);
    void ReplaceSession();
    void TendListeners();

    const std::unique_ptr<Transport> _transport;
    // The same for all of this client's sessions.
    const std::string _client;
    const std::string _device;
    SignInState _signIn;
    Views _views;
    PushKeys _pushKeys;

    State _state = State::Connecting;
    int64_t _session = 0;
    // Set while a session that this side ended is being replaced, which is not being offline.
    bool _replacingSession = false;
    int64_t _clockOffset = 0;

    std::deque<Entry> _queue;
    // How many database requests at the front of the queue this session has been sent.
    size_t _sent = 0;
    int64_t _lastId = 0;
    int64_t _answered = 0;
    // By account, the last write made as it that was answered as applied, which a world that is not older than what
    // this client saw holds.
    std::map<std::string, int64_t> _appliedBy;
    bool _worldReplaced = false;
    // Set while the call at the front of the queue, or a renewal that the queue waits for, is under way.
    bool _calling = false;
    bool _renewing = false;
    int64_t _nextRenewalAt = 0;

    std::map<int64_t, Responder> _fetches;
    bool _pumping = false;
    bool _closing = false;
};

} // namespace tov::backend
