#include "ui/navigation/NavText.h"

namespace {
NavTextSource& Source()
{
    static NavTextSource source;
    return source;
}
}  // namespace

std::string NavLocalizedText(const std::string& key)
{
    const NavTextSource& source = Source();
    return source ? source(key) : key;
}

void SetNavTextSource(NavTextSource source)
{
    Source() = std::move(source);
}
