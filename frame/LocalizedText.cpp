/*
 * A function-local static holds the source, so it is constructed on first use, whichever caller
 * comes first.
 */
#include "frame/LocalizedText.h"

namespace {
LocalizedTextSource& Source()
{
    static LocalizedTextSource source;
    return source;
}
}  // namespace

std::string LocalizedText(const std::string& key)
{
    const LocalizedTextSource& source = Source();
    return source ? source(key) : key;
}

void SetLocalizedTextSource(LocalizedTextSource source)
{
    Source() = std::move(source);
}
