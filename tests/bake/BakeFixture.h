#pragma once

#include "bake/Baker.h"
#include "core/Files.h"
#include "core/Text.h"

#include <gmock/gmock.h>

namespace tov::test
{
// A throwaway content folder, and the folder that it is baked into.
class BakeFixture : public testing::Test
{
protected:
    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    std::filesystem::path Output() const { return _folder.Path() / "baked"; }

    void Write(const std::string& name, std::string_view text) const { WriteFileAtomically(Content() / name, text); }
    bake::BakeReport Bake() const { return bake::Bake({.content = Content(), .output = Output()}); }

    // The names of the jobs that ran.
    std::vector<std::string> BakeCleanly() const
    {
        const bake::BakeReport report = Bake();
        EXPECT_THAT(report.errors, testing::IsEmpty());
        return report.baked;
    }

private:
    TemporaryFolder _folder;
};
} // namespace tov::test
