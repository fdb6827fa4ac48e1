#include "bake/Baker.h"

#include "bake/BakeError.h"
#include "bake/Ledger.h"
#include "bake/Plan.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace tov::bake
{

namespace
{

std::string VersionOf(const Path& bakerSources)
{
    std::string version;
    for (const Path& file : FilesUnder(bakerSources))
        version += StampOf(file);
    return version;
}

// One pass over the content: runs the stale jobs on several threads and keeps the ledger true.
class Baker
{
public:
    explicit Baker(const BakeOptions& options)
        : _options(options), _ledger(options.output, VersionOf(options.bakerSources))
    {
    }

    BakeReport Run()
    {
        std::vector<Job> jobs = PlanJobs(_options.content);
        bool lostJobs = _ledger.KeepOnly(jobs);
        RunStale(jobs, false);
        // Tidied first, so that a clip cannot go on using a sound that is no longer made.
        if (lostJobs || !_report.baked.empty())
            Tidy();
        // A late job would only repeat the error of the one that it reads from.
        if (_report.errors.empty())
            RunStale(jobs, true);
        if (!lostJobs && _report.baked.empty() && _report.errors.empty())
            return _report;

        Tidy();
        _ledger.Save();
        std::ranges::sort(_report.baked);
        std::ranges::sort(_report.errors);
        return _report;
    }

private:
    // What a failed job baked before stays, so that the game still runs while its file is being mended.
    void Tidy()
    {
        std::ranges::copy(_ledger.TakeClashes(), std::back_inserter(_report.errors));
        if (_report.errors.empty())
            _ledger.RemoveStrays();
    }

    void RunStale(const std::vector<Job>& jobs, bool late)
    {
        std::vector<const Job*> stale;
        for (const Job& job : jobs)
            if (job.late == late && !_ledger.IsFresh(job))
                stale.push_back(&job);

        size_t cores = _options.threads > 0 ? _options.threads : std::max(1u, std::thread::hardware_concurrency());
        std::atomic<size_t> next = 0;
        std::vector<std::jthread> workers;
        while (workers.size() < std::min(cores, stale.size()))
        {
            workers.emplace_back([&] {
                for (size_t index = next++; index < stale.size(); index = next++)
                    RunOne(*stale[index]);
            });
        }
    }

    void RunOne(const Job& job)
    {
        try
        {
            Workbench bench(_options.content, _options.output);
            job.run(bench, job.sources);
            std::scoped_lock lock(_mutex);
            _ledger.Record(job, bench);
            _report.baked.push_back(job.name);
        }
        catch (const BakeError& error)
        {
            Fail(job, error);
        }
        catch (const std::exception& error)
        {
            Fail(job, BakeError({_options.content / job.name}, error.what()));
        }
    }

    void Fail(const Job& job, const BakeError& error)
    {
        std::scoped_lock lock(_mutex);
        _ledger.RecordFailure(job);
        _report.errors.emplace_back(error.what());
    }

    const BakeOptions& _options;
    std::mutex _mutex;
    Ledger _ledger;
    BakeReport _report;
};

} // namespace

BakeReport Bake(const BakeOptions& options)
{
    if (!is_directory(options.content))
        throw BakeError({options.content}, "there is no such content folder");
    return Baker(options).Run();
}

} // namespace tov::bake
