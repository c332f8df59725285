#include "apps/tarsk-pack/SystemFonts.h"

#include "engine/base/Error.h"
#include "engine/base/ScopeExit.h"

#include <fontconfig/fontconfig.h>

namespace tarsk::pack {

engine::Path SystemFonts::Find(const std::string& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) throw engine::Error("the font configuration cannot be read");
    const engine::ScopeExit endConfig([&] { FcConfigDestroy(config); });
    // The family goes in as a value, not as a pattern text, so that nothing in it is read as syntax.
    FcPattern* pattern = FcPatternCreate();
    const engine::ScopeExit endPattern([&] { FcPatternDestroy(pattern); });
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (!match) throw engine::Error("there is no font of the family \"{}\"", family);
    const engine::ScopeExit endMatch([&] { FcPatternDestroy(match); });
    // A match falls back on any font at all; only the family asked for will do.
    bool sameFamily = false;
    FcChar8* found = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i) {
        if (family == reinterpret_cast<const char*>(found)) sameFamily = true;
    }
    FcChar8* file = nullptr;
    if (!sameFamily || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
        throw engine::Error("there is no font of the family \"{}\"", family);
    }
    return engine::Path(reinterpret_cast<const char*>(file));
}

} // namespace tarsk::pack
