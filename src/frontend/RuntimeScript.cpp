/*
 * Turns the game's script into one that declares the pictures of the ticked sceneries, in a single
 * forward pass. TextLines hands out the input lines and ScriptWriter sends each one straight to
 * the output, so part of the script is already written when a marker turns out to be missing. The
 * caller must therefore look at the result before it uses the output.
 */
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
    // The whole line has to match, its two leading spaces included, so "  Bitmap _p33" is no start
    // marker.
    return std::find(markers.begin(), markers.end(), line) != markers.end();
}

class ScriptWriter {
public:
    explicit ScriptWriter(OutputFile& output) : output_(output) {}

    void line(std::string_view text) {
        output_.write(text);
        output_.write("\r\n");
    }

    void pictureBlock(const std::string& prefix, std::string_view suffix, int track,
                      const std::string& path) {
        // Block names are prefix, suffix and track number: prefix _000, suffix tk and track 3 give
        // _000tk3. Track 0 stands for a picture that belongs to the scenery itself and adds no
        // number.
        output_.write("  Bitmap ");
        output_.write(prefix);
        output_.write(suffix);
        if (track > 0) {
            output_.write(std::to_string(track));
        }
        output_.write("\r\n  {\r\n    Pfad( \".\\\\");
        // The script doubles every backslash of a path.
        for (std::size_t start = 0; start < path.size();) {
            // Without a further backslash find gives npos, which min turns into the path's length:
            // the last piece is then written without a separator and start moves past the end. The
            // path a\b comes out as a\\b.
            const std::size_t slash = std::min(path.find('\\', start), path.size());
            output_.write(std::string_view(path).substr(start, slash - start));
            if (slash < path.size()) {
                output_.write("\\\\");
            }
            start = slash + 1;
        }
        output_.write("\" );\r\n  }\r\n\r\n");
    }

    void section(int catalogueIndex, const SceneryEntry& scenery) {
        const std::string prefix = picturePrefix(catalogueIndex);
        output_.write("  Folder ");
        output_.write(prefix);
        output_.write("\r\n  {\r\n  }\r\n\r\n");
        pictureBlock(prefix, "bg", 0, scenery.bgPicturePath);
        pictureBlock(prefix, "ol", 0, scenery.olPicturePath);
        pictureBlock(prefix, "fl", 0, scenery.flPicturePath);
        pictureBlock(prefix, "ld", 0, scenery.ldPicturePath);
        for (int t = 1; t <= scenery.trackCount(); ++t) {
            pictureBlock(prefix, "tk", t, scenery.track(t).picturePath);
        }
    }

private:
    // OutputFile gathers the small pieces into blocks itself.
    OutputFile& output_;
};

} // namespace

bool rebuildRuntimeScript(std::vector<std::string> gameScript, const Catalogue& catalogue,
                          OutputFile& output) {
    TextLines input(std::move(gameScript));
    ScriptWriter out(output);
    for (;;) {
        const std::string line = input.next();
        out.line(line);
        // Tested before the marker, so a start marker on the last line counts as missing.
        if (input.atEnd()) {
            return false;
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
        // Lines dropped here are the game's own declarations that the new sections replace. As
        // above, the end is tested first, so a resume marker on the last line does not count.
        if (input.atEnd()) {
            return false;
        }
        if (isMarker(kResumeMarkers, line)) {
            out.line(line);
            break;
        }
    }
    while (!input.atEnd()) {
        out.line(input.next());
    }
    return true;
}

} // namespace zelk
