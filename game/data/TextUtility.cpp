/*
 * Looks up a text row by id, picks its column for a language and wraps the line in colour markup.
 * GetText takes the row from the cached table, passes it to LocalizeText and then, unless the
 * colour is None, to SetTxtColor. Exceptions from the table and the language lookup are caught and
 * logged here, so callers get an empty text or English. FormatProblem and LogFormatError serve the
 * header's formatting template.
 */
#include "game/data/TextUtility.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "game/core/CoreUtils.h"

namespace upright {

const std::map<CommonColor, std::string>& TextUtility::ColorMap() {
    static const std::map<CommonColor, std::string> colors = {
        {CommonColor::Grey, "<color=#808080ff>{0}</color>"},
        {CommonColor::Black, "<color=black>{0}</color>"},
        {CommonColor::NormalBlack, "<color=#323232ff>{0}</color>"},
        {CommonColor::LightBlue, "<color=#8CCAFF>{0}</color>"},
        {CommonColor::Orange, "<color=orange>{0}</color>"},
        {CommonColor::Green, "<color=green>{0}</color>"},
        {CommonColor::Red, "<color=red>{0}</color>"},
        {CommonColor::White, "<color=white>{0}</color>"},
        {CommonColor::LightGreen, "<color=#00FF00>{0}</color>"},
    };
    return colors;
}

TableLoader<int, Txt>::Table TextUtility::TextList() {
    try {
        return TableLoader<int, Txt>::GetTable();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("text table error: ") + error.what());
        return {};
    }
}

SystemLanguage TextUtility::CurrentLanguage() {
    try {
        return CoreUtils::GetSystemLanguage();
    } catch (const std::exception& error) {
        // A stored language we do not know must not cost the player every text.
        engine::Log::Error(std::string("text language error: ") + error.what());
        return SystemLanguage::English;
    }
}

std::string TextUtility::LocalizeText(const LanguageColumns& text, SystemLanguage systemLanguage) {
    // Resolve Unknown before the switch, or it would fall to the default and read english whatever
    // the current language is.
    if (systemLanguage == SystemLanguage::Unknown) {
        systemLanguage = CurrentLanguage();
    }
    switch (systemLanguage) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
        return text.txt;
    case SystemLanguage::ChineseTraditional:
        return text.traditional;
    default:
        return text.english;
    }
}

std::string TextUtility::GetText(int id, CommonColor commonColor) {
    return GetText(id, SystemLanguage::Unknown, commonColor);
}

std::string TextUtility::GetText(int id, SystemLanguage systemLanguage, CommonColor commonColor) {
    std::shared_ptr<const Txt> row;
    try {
        // Find does not log a miss, so a missing id is reported once, below. A failed load leaves
        // row null and logs both errors.
        row = TableLoader<int, Txt>::Find(id);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("text table error: ") + error.what());
    }
    if (!row) {
        engine::Log::Error("get text error: id = " + std::to_string(id));
        return {};
    }
    const std::string text = LocalizeText(*row, systemLanguage);
    return commonColor == CommonColor::None ? text : SetTxtColor(text, commonColor);
}

std::string TextUtility::SetTxtColor(std::string_view txt, CommonColor commonColor) {
    // ColorMap returns a reference to one static map, so this iterator and the end() below belong
    // to the same map.
    const auto found = ColorMap().find(commonColor);
    if (found == ColorMap().end()) {
        engine::Log::Error("SetTxtColor: no markup for colour " +
                           std::to_string(static_cast<int>(commonColor)));
        return std::string(txt);
    }
    // Only the markup is parsed as a format; txt is an argument, so braces inside it come out
    // unchanged.
    return fmt::format(fmt::runtime(found->second), txt);
}

std::string TextUtility::FormatProblem(std::string_view format) {
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '{') {
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            ++at; // a literal brace
            continue;
        }
        const std::size_t end = format.find('}', at);
        const std::size_t colon = format.find(':', at);
        // Without any later colon, colon is npos and so greater than end: "{0}" leaves here, as
        // does "{0} a:b", whose colon lies outside the field.
        if (end == std::string_view::npos || colon > end) {
            continue; // no format spec; fmt reports what else is wrong
        }
        const std::string_view spec = format.substr(colon + 1, end - colon - 1);
        // The first closing brace ends the spec, so "{0:{1}}" gives "{1"; the opening brace alone
        // shows the nesting.
        if (spec.find('{') != std::string_view::npos) {
            return "a width or precision taken from the argument";
        }
        // Every run of digits in a spec is a fill, width or precision; none may be large.
        for (std::size_t i = 0; i < spec.size();) {
            if (spec[i] < '0' || spec[i] > '9') {
                ++i;
                continue;
            }
            long long value = 0;
            for (; i < spec.size() && spec[i] >= '0' && spec[i] <= '9'; ++i) {
                // Capping at 257 keeps a long run of digits from overflowing and still fails the
                // check: 99999 goes 9, 99, 257, 257, 257. A width of 256 passes.
                value = std::min<long long>(value * 10 + (spec[i] - '0'), MAX_FORMAT_WIDTH + 1);
            }
            if (value > MAX_FORMAT_WIDTH) {
                return "a width or precision above " + std::to_string(MAX_FORMAT_WIDTH);
            }
        }
        at = end;
    }
    return {};
}

void TextUtility::LogFormatError(int id, const std::string& format, const char* why) {
    engine::Log::Error("format text error: id = " + std::to_string(id) + " \"" + format + "\": " + why);
}

} // namespace upright
