/*
 * Gives fontconfig a configuration built from four font files before the GUI starts.
 * useProgramFonts first checks the environment and that each file is readable. It then joins
 * kConfigHead, one glob line per file and kConfigTail into one document, parses it, builds the
 * fonts and makes the result current. Any failing check or step returns false.
 */
#include "platform/widgets/fonts.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace ladoris {

namespace {

// Each of these files must be readable, or the program's set-up is not used; the same list
// supplies the accepted globs.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// The caches fc-cache keeps for the system's folders are used as they are; of
// their fonts, only the four above are offered (their globs come between the
// two parts).
constexpr const char kConfigHead[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <acceptfont>
)";
// After the accepted globs, every other font is rejected. Both sans families prefer DejaVu Sans,
// and sans-serif is appended to any pattern that lacks it. Hinting is off and antialiasing on. The
// user's own file is included last, so its rules apply after these.
constexpr const char kConfigTail[] = R"(    </acceptfont>
    <rejectfont><glob>*</glob></rejectfont>
  </selectfont>

  <alias binding="same">
    <family>sans-serif</family>
    <prefer><family>DejaVu Sans</family><family>Liberation Sans</family></prefer>
  </alias>
  <alias binding="same">
    <family>Sans Serif</family>
    <prefer><family>DejaVu Sans</family></prefer>
  </alias>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>

  <match target="pattern">
    <edit name="hinting" mode="append"><bool>false</bool></edit>
    <edit name="hintstyle" mode="append"><const>hintnone</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>

  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
</fontconfig>
)";

}  // namespace

bool useProgramFonts() {
    if (std::getenv("FONTCONFIG_FILE") != nullptr || std::getenv("FONTCONFIG_PATH") != nullptr) {
        return false;
    }
    for (const char* file : kFontFiles) {
        // A missing or unreadable face ends here, before any configuration is made.
        if (::access(file, R_OK) != 0) {
            return false;
        }
    }
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return false;
    }
    std::string text = kConfigHead;
    for (const char* file : kFontFiles) {
        text += std::string("      <glob>") + file + "</glob>\n";
    }
    text += kConfigTail;
    // Short-circuit order: the fonts are built only after the document parsed, and the
    // configuration is made current only after building succeeded; FcTrue asks the parser to
    // report errors.
    const bool ok = FcConfigParseAndLoadFromMemory(
                        config, reinterpret_cast<const FcChar8*>(text.c_str()), FcTrue) == FcTrue &&
                    FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);  // the current configuration keeps its own reference
    return ok;
}

}  // namespace ladoris
