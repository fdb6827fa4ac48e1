/*
 * Parses a file read through the workbench, and turns a value error into one that names the file.
 */
#include "bake/data/JsonFile.h"

#include "bake/BakeError.h"

namespace tov::bake
{

Value ReadJson(Workbench& bench, const Path& file)
{
    try
    {
        return Value::Parse(bench.Read(file));
    }
    catch (const ValueError& error)
    {
        throw BakeError({file}, error.what());
    }
}

} // namespace tov::bake
