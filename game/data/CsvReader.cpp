/*
 * Parses CSV text in one forward pass and collects records with their starting lines. Read builds
 * a Parser for the text; Run loops over ReadRecord, which picks ReadQuoted or ReadPlain by a
 * field's first character. They share a position and a line counter, and SkipLineBreak is what
 * moves both past a line ending. The first failure stores a message, and false travels back up to
 * Run, which then returns just the error.
 */
#include "game/data/CsvReader.h"

namespace upright {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

class Parser {
public:
    explicit Parser(std::string_view text) : m_Text(text) {}

    CsvReader::Result Run() {
        CsvReader::Result result;
        if (m_Text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) {
            m_Pos = BYTE_ORDER_MARK.size();
        }
        while (m_Pos < m_Text.size()) {
            if (SkipLineBreak()) {
                continue; // a blank line is no record
            }
            CsvReader::Record record;
            // Taken before reading, since line breaks inside quoted fields and at the record's end
            // advance m_Line.
            const int line = m_Line;
            if (!ReadRecord(record)) {
                return {{}, {}, m_Error};
            }
            result.records.push_back(std::move(record));
            result.lines.push_back(line);
        }
        return result;
    }

private:
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    // Needs !AtEnd(); callers check that first.
    char Peek() const { return m_Text[m_Pos]; }

    // Consumes "\n", "\r\n" or a lone "\r" at the current position.
    bool SkipLineBreak() {
        if (AtEnd()) {
            return false;
        }
        if (Peek() == '\n') {
            ++m_Pos;
        } else if (Peek() == '\r') {
            ++m_Pos;
            if (!AtEnd() && Peek() == '\n') {
                ++m_Pos;
            }
        } else {
            return false;
        }
        // "\r\n" counts as one line, because both characters were consumed above.
        ++m_Line;
        return true;
    }

    // Reads at least one field. For "a," the loop runs again after the comma and adds an empty
    // field, so the record has two.
    bool ReadRecord(CsvReader::Record& record) {
        while (true) {
            std::string field;
            const bool ok = !AtEnd() && Peek() == '"' ? ReadQuoted(field) : ReadPlain(field);
            if (!ok) {
                return false;
            }
            record.push_back(std::move(field));
            if (AtEnd() || SkipLineBreak()) {
                return true;
            }
            // Both field readers stop only at a comma, a line break or the end, and the last two
            // have just been ruled out.
            ++m_Pos; // the comma that ended the field
        }
    }

    bool ReadPlain(std::string& field) {
        const std::size_t start = m_Pos;
        while (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
            if (Peek() == '"') {
                return Fail("a quote inside an unquoted field");
            }
            ++m_Pos;
        }
        field.assign(m_Text.substr(start, m_Pos - start));
        return true;
    }

    bool ReadQuoted(std::string& field) {
        const int openedOn = m_Line;
        ++m_Pos; // opening quote
        while (true) {
            if (AtEnd()) {
                // The counter may have moved on through the text, so it is set back to make the
                // error name the line of the opening quote.
                m_Line = openedOn;
                return Fail("a quoted field that never closes");
            }
            const char c = Peek();
            if (c == '"') {
                // A doubled quote stands for one: the field "a""b" reads a"b. This test must come
                // before the closing-quote case.
                if (m_Pos + 1 < m_Text.size() && m_Text[m_Pos + 1] == '"') {
                    field.push_back('"');
                    m_Pos += 2;
                    continue;
                }
                ++m_Pos; // closing quote
                // Even a space after the closing quote is an error.
                if (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
                    return Fail("text after the closing quote of a field");
                }
                return true;
            }
            if (c == '\r' || c == '\n') {
                // Line breaks inside a text are kept as "\n", whatever the file's line endings.
                SkipLineBreak();
                field.push_back('\n');
                continue;
            }
            field.push_back(c);
            ++m_Pos;
        }
    }

    // Returns false so that a reader can record the problem and leave in one statement.
    bool Fail(std::string_view what) {
        m_Error = "malformed CSV on line " + std::to_string(m_Line) + ": " + std::string(what);
        return false;
    }

    std::string_view m_Text;
    std::size_t m_Pos = 0;
    int m_Line = 1;
    std::string m_Error;
};

} // namespace

CsvReader::Result CsvReader::Read(std::string_view text) {
    return Parser(text).Run();
}

} // namespace upright
