// Fonts as a content pack brings them: any bytes load or fail, and a short
// text with markup, fallback and right-to-left runs renders at a font's usual
// sizes, shrunk to fit and cut with an ellipsis, within the renderer's limits.
#include "TolmarEngine/native/core/file.h"
#include "fuzz/archive_work_folder.h"
#include "fuzz/text/text_fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    archive_work_folder::start("/tmp/tolmar-font-fuzz-XXXXXX");
    file::setStorageRoot(file::stData, archive_work_folder::root().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!archive_work_folder::write("font.bin", data, size))
        return 0;
    fuzz_support::require(textRenderer::init());
    if (textRenderer::loadFont("Fuzzed", "font.bin")) {
        const struct {
            const char* text;
            int size;
            int width;
            int maxLines;
        } requests[] = {
            {"Ag \xC3\xA9<sz:40>W</sz>1\n<clr:#FF0000>B</clr>", 16, 0, 0},
            {"Ag \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <rct:(8,8,2)> fit", 30, 60, 2},
        };
        for (const auto& request : requests) {
            TextRenderParams params;
            params.text = request.text;
            params.fontName = "Fuzzed";
            params.size = request.size;
            params.color = 0xFFFFFFFF;
            params.width = request.width;
            params.maxLines = request.maxLines;
            params.ellipsis = true;
            params.powerOfTwo = true;
            text_fuzz_support::renderAndCheck(params);
        }
    }
    textRenderer::shutdown();
    return 0;
}
