#pragma once

#include <cstdint>

namespace tov::test
{

struct CrashReport
{
    int64_t acknowledged = 0;
    int cuts = 0;
    // Acknowledged writes that are missing, and writes applied more than once.
    int64_t lost = 0;
    int64_t doubled = 0;
    // Writes that failed or were answered wrongly, and values that a listener should never have been told.
    int64_t anomalies = 0;
};

// Kills a real server `kills` times while real clients write through connections that keep breaking, then counts.
CrashReport RunCrashes(int kills);
// The same with two servers on one PostgreSQL, and the three crashing in turn.
CrashReport RunCrashesOnPostgres(int kills);

struct FailoverReport : CrashReport
{
    // From the primary's end until writes sent since are acknowledged.
    double seconds = 0;
    // Writes that a minute after the last had no answer.
    int64_t unanswered = 0;
};

// Two servers on a PostgreSQL with a synchronous standby, named together in their address: the primary is killed in
// the middle of writing, and the standby promoted. The clients' connections hold.
FailoverReport RunFailover(int writesBefore);

} // namespace tov::test
