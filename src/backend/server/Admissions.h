#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tov::backend
{

struct Session;
class Admissions;

// What the limits per network address count a peer's address as: an IPv4 address whole (also when it comes mapped into
// IPv6), and an IPv6 address by its first 64 bits, since one host is commonly given the whole /64. Text that is no
// address stays as it is.
std::string AddressForLimits(const std::string& address);

// One open connection's place. It is given back when this is destroyed.
class Admission
{
public:
    Admission(std::shared_ptr<Admissions> admissions, std::string address, uint64_t order);
    ~Admission();
    Admission(const Admission&) = delete;

    // How to close the connection, from any thread.
    void OnClose(std::function<void()> close);
    // The connection's database session: one that has signed in is never closed to make room.
    void Hold(const std::shared_ptr<const Session>& session);

private:
    const std::shared_ptr<Admissions> _admissions;
    const std::string _address;
    const uint64_t _order;
};

// The open connections: how many each network address holds, and, for when the server runs short of files, which of
// them have never signed in, oldest first. Any thread may use it.
class Admissions : public std::enable_shared_from_this<Admissions>
{
public:
    // 0 for no limit per address.
    explicit Admissions(size_t perAddress) : _perAddress(perAddress) {}

    // Null when the address holds its limit already.
    std::shared_ptr<Admission> Admit(const std::string& address);
    // Closes the oldest connection that has not signed in. False when there is none.
    bool CloseOldestUnsigned();
    // Those open, less those that are closing.
    size_t Open() const;

private:
    friend class Admission;

    struct Entry
    {
        std::function<void()> close;
        std::weak_ptr<const Session> session;
        bool closing = false;
    };

    void Release(const std::string& address, uint64_t order);

    const size_t _perAddress;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, size_t> _byAddress;
    // By the order in which they came.
    std::map<uint64_t, Entry> _entries;
    uint64_t _admitted = 0;
    size_t _closing = 0;
};

} // namespace tov::backend
