/*
 * Counts open connections per address and picks one to close when room is needed. Admit makes an
 * entry and an Admission that refers to it by number; the Admission fills in the entry's close
 * function and session, and its destructor gives the place back through Release. One mutex guards
 * the counts and the entries alike.
 */
#include "backend/server/Admissions.h"

#include "backend/service/Session.h"

#include <boost/asio/ip/address.hpp>

namespace tov::backend
{

std::string AddressForLimits(const std::string& address)
{
    namespace ip = boost::asio::ip;
    boost::system::error_code error;
    const ip::address parsed = ip::make_address(address, error);
    if (error || !parsed.is_v6())
        return address;
    const ip::address_v6 v6 = parsed.to_v6();
    if (v6.is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    ip::address_v6::bytes_type bytes = v6.to_bytes();
    // Bytes 8 to 15 are cleared, so two addresses that differ only in their last 64 bits give the
    // same text.
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    return ip::address_v6(bytes).to_string() + "/64";
}

Admission::Admission(std::shared_ptr<Admissions> admissions, std::string address, uint64_t order)
    : _admissions(std::move(admissions)), _address(std::move(address)), _order(order)
{
}

Admission::~Admission()
{
    _admissions->Release(_address, _order);
}

void Admission::OnClose(std::function<void()> close)
{
    std::lock_guard lock(_admissions->_mutex);
    _admissions->_entries.at(_order).close = std::move(close);
}

void Admission::Hold(const std::shared_ptr<const Session>& session)
{
    std::lock_guard lock(_admissions->_mutex);
    _admissions->_entries.at(_order).session = session;
}

std::shared_ptr<Admission> Admissions::Admit(const std::string& address)
{
    std::lock_guard lock(_mutex);
    size_t& open = _byAddress[address];
    // A refused address holds at least one place, so the lookup above leaves no entry of zero
    // behind.
    if (_perAddress > 0 && open >= _perAddress)
        return nullptr;
    ++open;
    _entries.emplace(++_admitted, Entry());
    return std::make_shared<Admission>(shared_from_this(), address, _admitted);
}

bool Admissions::CloseOldestUnsigned()
{
    std::function<void()> close;
    {
        std::lock_guard lock(_mutex);
        for (auto& [order, entry] : _entries)
        {
            // No session, or one already gone, counts as not signed in.
            const std::shared_ptr<const Session> session = entry.session.lock();
            if (entry.closing || !entry.close || (session && session->signedIn))
                continue;
            entry.closing = true;
            ++_closing;
            close = entry.close;
            break;
        }
    }
    // Called without the lock, because a close that led to Release would wait for the same mutex.
    if (close)
        close();
    return close != nullptr;
}

size_t Admissions::Open() const
{
    std::lock_guard lock(_mutex);
    return _entries.size() - _closing;
}

void Admissions::Release(const std::string& address, uint64_t order)
{
    std::lock_guard lock(_mutex);
    if (const auto open = _byAddress.find(address); open != _byAddress.end() && --open->second == 0)
        _byAddress.erase(open);
    if (const auto entry = _entries.find(order); entry != _entries.end())
    {
        // A closing entry is in both numbers that Open subtracts, so both must drop together.
        _closing -= entry->second.closing ? 1 : 0;
        _entries.erase(entry);
    }
}

} // namespace tov::backend
