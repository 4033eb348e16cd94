#include "frontend/RuntimeScript.h"

#include "frontend/Registration.h"
#include "platform/TextLines.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zelk {
namespace {

constexpr std::array<std::string_view, 2> kStartMarkers = {"  Bitmap _p3", "  Bitmap _p7"};
constexpr std::array<std::string_view, 3> kResumeMarkers = {"  Folder _Cg", "  Folder _Cc",
                                                            "  Folder _zF"};
constexpr int kLinesKeptAfterStart = 4;

template <std::size_t N>
bool isMarker(const std::array<std::string_view, N>& markers, const std::string& line) {
    return std::find(markers.begin(), markers.end(), line) != markers.end();
}

class ScriptWriter {
public:
    void line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }

    void pictureBlock(const std::string& name, const std::string& path) {
        line("  Bitmap " + name);
        line("  {");
        std::string pfad = "    Pfad( \".\\\\";
        for (char c : path) {
            pfad += c;
            if (c == '\\') {
                pfad += c;
            }
        }
        pfad += "\" );";
        line(pfad);
        line("  }");
        line("");
    }

    void section(int catalogueIndex, const SceneryEntry& scenery) {
        const std::string prefix = picturePrefix(catalogueIndex);
        line("  Folder " + prefix);
        line("  {");
        line("  }");
        line("");
        pictureBlock(prefix + "bg", scenery.bgPicturePath);
        pictureBlock(prefix + "ol", scenery.olPicturePath);
        pictureBlock(prefix + "fl", scenery.flPicturePath);
        pictureBlock(prefix + "ld", scenery.ldPicturePath);
        for (int t = 1; t <= scenery.trackCount(); ++t) {
            pictureBlock(prefix + "tk" + std::to_string(t), scenery.track(t).picturePath);
        }
    }

    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

} // namespace

std::optional<std::string> rebuildRuntimeScript(std::vector<std::string> gameScript,
                                                const Catalogue& catalogue) {
    TextLines input(std::move(gameScript));
    ScriptWriter out;
    for (;;) {
        const std::string line = input.next();
        out.line(line);
        if (input.atEnd()) {
            return std::nullopt;
        }
        if (isMarker(kStartMarkers, line)) {
            break;
        }
    }
    // Whatever these lines hold, they belong to the start marker's own declaration.
    for (int i = 0; i < kLinesKeptAfterStart; ++i) {
        out.line(input.next());
    }
    for (const RegisteredScenery& entry : registeredSceneries(catalogue)) {
        out.section(entry.catalogueIndex, *entry.scenery);
    }
    for (;;) {
        const std::string line = input.next();
        if (input.atEnd()) {
            return std::nullopt;
        }
        if (isMarker(kResumeMarkers, line)) {
            out.line(line);
            break;
        }
    }
    while (!input.atEnd()) {
        out.line(input.next());
    }
    return out.take();
}

} // namespace zelk
