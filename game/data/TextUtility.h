#pragma once
#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

#include "game/core/SystemLanguage.h"
#include "game/data/CommonColor.h"
#include "game/data/TableLoader.h"
#include "game/data/Txt.h"

namespace upright {

// Every text the player reads, by id from the Txt table, in the current language, optionally with one
// argument substituted ({0} in the table; a literal brace is doubled) and wrapped in a colour markup of
// the UI text renderer. Failures are logged and give the empty text (or the unformatted one); they never
// reach the caller. Main thread only.
class TextUtility {
public:
    // The colour markup of each colour; {0} stands for the text. None has no entry.
    static const std::map<CommonColor, std::string>& ColorMap();

    // The Txt table (a copy of its map); empty, after logging why, when it cannot be read.
    static TableLoader<int, Txt>::Table TextList();

    // A text row's line for the language (Unknown: the current one). Simplified Chinese (and Chinese) read
    // txt, traditional Chinese reads traditional, every other language english.
    static std::string LocalizeText(const LanguageColumns& text,
                                    SystemLanguage systemLanguage = SystemLanguage::Unknown);

    // The text of the id in the current language, coloured unless None; "" (logged) for a missing id.
    static std::string GetText(int id, CommonColor commonColor = CommonColor::None);
    // The same in the given language (Unknown: the current one).
    static std::string GetText(int id, SystemLanguage systemLanguage,
                               CommonColor commonColor = CommonColor::None);

    // The text of the id with p1 in place of {0}, coloured unless None. A missing id gives "" (logged
    // once); a text whose braces are not a valid format is logged and given unformatted.
    template <typename T>
    static std::string GetTextAndFormat(int id, const T& p1, CommonColor commonColor = CommonColor::None) {
        const std::string format = GetText(id, CommonColor::None);
        if (format.empty()) {
            return format;
        }
        std::string text;
        try {
            if (const std::string problem = FormatProblem(format); !problem.empty()) {
                throw fmt::format_error(problem);
            }
            text = fmt::format(fmt::runtime(format), p1);
        } catch (const fmt::format_error& error) {
            LogFormatError(id, format, error.what());
            text = format;
        }
        return commonColor == CommonColor::None ? text : SetTxtColor(text, commonColor);
    }

    // The text inside the colour's markup. None has no markup: logged, and the text comes back as it is.
    static std::string SetTxtColor(std::string_view txt, CommonColor commonColor);

private:
    static SystemLanguage CurrentLanguage();
    static void LogFormatError(int id, const std::string& format, const char* why);
    // Why a table text is refused as a format before it is used, or "": a width or precision above
    // MAX_FORMAT_WIDTH (one text could ask for gigabytes) or one taken from the argument.
    static std::string FormatProblem(std::string_view format);
    static constexpr int MAX_FORMAT_WIDTH = 256;
};

} // namespace upright
