// Any bytes as a property list file: read() gives a value or an error, never a crash.
#include "FuzzFiles.h"

#include "engine/base/PropertyList.h"

#include <cstdlib>

using engine::PropertyList;

namespace {

// Touches every value the way the atlas and particle readers do.
void visit(const PropertyList& value)
{
    for (const PropertyList::Entry& entry : value.getEntries()) {
        if (value.find(entry.first) != &entry.second)
            std::abort(); // keys are unique, so each finds its own value
        visit(entry.second);
    }
    for (const PropertyList& item : value.getItems())
        visit(item);
    std::string problem;
    value.getNumber("x", 0, problem);
    value.getBool("rotated", false, problem);
    value.getString("texture", "", problem);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzFiles files;
    std::string error;
    const std::optional<PropertyList> list = PropertyList::read(files.write("input.plist", data, size), error);
    if (list)
        visit(*list);
    else if (error.empty())
        std::abort(); // a refused file always says why
    return 0;
}
