// Templates generated from the component registry's own field descriptions: every registered component,
// each field given a value of its kind (now and then of another kind), nested objects and references
// between them. Parsed, built and run for a few frames.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "fuzz/FuzzStage.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::TemplateJson;

// Both lists are filled once in the setup and only read after that, so every input draws from the
// same choices.
std::vector<std::string> g_Components;
std::vector<std::string> g_Resources; // shipped resource paths without extension

// Paths are taken relative to the resource folder, with forward slashes, and cut at the first dot:
// "UI/Icon.x.png" becomes "UI/Icon". Files that differ only after that dot appear more than once.
std::vector<std::string> ShippedResources() {
    std::vector<std::string> paths;
    const std::filesystem::path root = engine::Paths::ResourcesPath();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::string path = std::filesystem::relative(entry.path(), root).generic_string();
            path = path.substr(0, path.find('.'));
            paths.push_back(path);
        }
    }
    return paths;
}

// Turns the input into a document by letting each draw decide one choice. A provider that has run
// dry returns the low end of a range and false for a boolean, so generation still ends, and new
// choices should put something small at their low end.
class Generator {
public:
    explicit Generator(FuzzedDataProvider& input) : m_In(input) {}

    // One draw value in eight gives a "roots" list of zero to three objects, the others a single
    // root object. An empty input draws 0 twice and yields an empty "roots" list.
    TemplateJson Document() {
        if (m_In.ConsumeIntegralInRange(0, 7) == 0) {
            TemplateJson roots = TemplateJson::array();
            const int count = m_In.ConsumeIntegralInRange(0, 3);
            for (int i = 0; i < count; ++i) {
                roots.push_back(Object("", 0));
            }
            return {{"roots", roots}};
        }
        return Object("", 0);
    }

private:
    // Builds one object and, through itself, its children. A root has an empty path and depth 0,
    // and objects at depth 3 get no children, so one root holds at most 1 + 3 + 9 + 27 = 40
    // objects.
    TemplateJson Object(const std::string& path, int depth) {
        TemplateJson object = TemplateJson::object();
        // Recorded before the components are made, so that m_Paths is never empty when a reference
        // picks from it. A reference can therefore name the object itself, a parent or an earlier
        // object, but not a later one.
        m_Paths.push_back(path.empty() ? "." : path);
        if (!path.empty()) {
            // For "A/B" this leaves "B". Without a slash rfind returns npos, and adding 1 wraps it
            // to 0, which keeps the whole name.
            object["name"] = path.substr(path.rfind('/') + 1);
        }
        if (m_In.ConsumeBool()) {
            object["layer"] = m_In.ConsumeBool() ? TemplateJson(m_In.ConsumeIntegralInRange(-2, 34))
                                                 : TemplateJson(Pick({"Default", "Ground", "UI", "Nope"}));
        }
        if (m_In.ConsumeIntegralInRange(0, 7) == 0) {
            object["active"] = false;
        }
        TemplateJson components = TemplateJson::array();
        const int componentCount = m_In.ConsumeIntegralInRange(0, 3);
        // The check for an empty registry keeps Pick from being called on an empty list.
        for (int i = 0; i < componentCount && !g_Components.empty(); ++i) {
            components.push_back(Component(Pick(g_Components)));
        }
        object["components"] = components;
        if (depth < 3) {
            const int childCount = m_In.ConsumeIntegralInRange(0, 3);
            TemplateJson children = TemplateJson::array();
            for (int i = 0; i < childCount; ++i) {
                // With only three names to choose from, siblings often share a name, and then a
                // path such as "A/B" stands for more than one object.
                const std::string name = Pick({"A", "B", "C"});
                children.push_back(Object(path.empty() ? name : path + "/" + name, depth + 1));
            }
            if (!children.empty()) {
                object["children"] = children;
            }
        }
        return object;
    }

    // The name has to be a registered one, as those in g_Components are, because the field list is
    // read straight from the type that is found.
    TemplateJson Component(const std::string& typeName) {
        TemplateJson component = {{"type", typeName}};
        const engine::ComponentType* type = engine::ComponentRegistry::Find(typeName);
        if (m_In.ConsumeIntegralInRange(0, 7) == 0) {
            component["enabled"] = false;
        }
        for (const auto& field : type->fields) {
            // About half of the fields are left out, so defaults are exercised too. Of those
            // written, one draw value in sixteen replaces the fitting value with one of arbitrary
            // kind.
            if (m_In.ConsumeBool()) {
                component[field.name] =
                    m_In.ConsumeIntegralInRange(0, 15) == 0 ? Anything() : Value(field.kind);
            }
        }
        return component;
    }

    // Reads the registry's wording of a field's kind and makes a value to match. The order of the
    // tests matters: fixed-size number arrays also begin with "an array of " and must be caught
    // before the general case. The depth counts nested arrays only.
    TemplateJson Value(const std::string& kind, int depth = 0) {
        static const std::regex vector(R"(an array of (\d) numbers)");
        static const std::regex enumeration(R"("([^"]*)\")");
        std::smatch match;
        if (std::regex_match(kind, match, vector)) {
            return Numbers(std::stoi(match[1]));
        }
        if (kind.rfind("an array of ", 0) == 0) {
            TemplateJson items = TemplateJson::array();
            // Arrays inside two others stay empty, which bounds the recursion.
            const int count = depth < 2 ? m_In.ConsumeIntegralInRange(0, 4) : 0;
            for (int i = 0; i < count; ++i) {
                // The prefix "an array of " is 12 characters long, so "an array of a text"
                // recurses with "a text".
                items.push_back(Value(kind.substr(12), depth + 1));
            }
            return items;
        }
        if (kind == "a boolean") {
            return m_In.ConsumeBool();
        }
        if (kind == "an integer") {
            return Integer();
        }
        if (kind == "a number") {
            return Number();
        }
        if (kind == "a text") {
            return m_In.ConsumeRandomLengthString(24);
        }
        if (kind.rfind("Euler degrees", 0) == 0) {
            return Numbers(m_In.ConsumeBool() ? 3 : 4);
        }
        if (kind.rfind("a colour", 0) == 0) {
            // The text after the hash is random, so it is usually not a valid colour.
            return m_In.ConsumeBool() ? Numbers(m_In.ConsumeBool() ? 3 : 4)
                                      : TemplateJson("#" + m_In.ConsumeRandomLengthString(9));
        }
        if (kind.rfind("one of", 0) == 0) {
            std::vector<std::string> names;
            // Collects the quoted names from the description: one of "Left", "Right" gives Left
            // and Right.
            for (std::sregex_iterator it(kind.begin(), kind.end(), enumeration), end; it != end; ++it) {
                names.push_back((*it)[1]);
            }
            // The test for an empty list comes first, so Pick is reached only when there is a name
            // to pick.
            return names.empty() || m_In.ConsumeIntegralInRange(0, 7) == 0 ? TemplateJson("NotAName")
                                                                           : TemplateJson(Pick(names));
        }
        if (kind.rfind("a path to an object", 0) == 0) {
            return m_In.ConsumeIntegralInRange(0, 7) == 0 ? TemplateJson(nullptr)
                                                          : TemplateJson(Pick(m_Paths));
        }
        if (kind.rfind("a resource path", 0) == 0) {
            if (m_In.ConsumeIntegralInRange(0, 7) == 0 || g_Resources.empty()) {
                return m_In.ConsumeBool() ? TemplateJson(nullptr)
                                          : TemplateJson(m_In.ConsumeRandomLengthString(16));
            }
            return Pick(g_Resources);
        }
        // A kind whose wording matches none of the branches ends here with an arbitrary value; new
        // wording in the registry needs a branch above to get fitting values.
        return Anything();
    }

    // Mixes the full signed and unsigned 64-bit ranges, whole numbers stored as doubles, and
    // doubles no int can hold. Two of the six draws give a small number, so ordinary values stay
    // common.
    TemplateJson Integer() {
        switch (m_In.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return m_In.ConsumeIntegral<std::int64_t>();
        case 1:
            return m_In.ConsumeIntegral<std::uint64_t>();
        case 2:
            return static_cast<double>(m_In.ConsumeIntegral<std::int64_t>());
        case 3:
            // 2147483648 and -2147483649 lie one past either end of a 32-bit int, and 4294967296
            // is one past the unsigned range.
            return Pick(std::vector<double>{1e30, -1e30, 2147483648.0, -2147483649.0, 4294967296.0, 1e300});
        default:
            return m_In.ConsumeIntegralInRange(-3, 100);
        }
    }

    TemplateJson Number() {
        switch (m_In.ConsumeIntegralInRange(0, 3)) {
        case 0:
            // Values at the edges of float and double: 3.5e38 is finite as a double but too large
            // for a float, and 1e-45 is near the smallest float above zero.
            return Pick(std::vector<double>{0.0, -0.0, 1e-45, 3.5e38, -3.5e38, 1e308, -1e308,
                                            std::numeric_limits<double>::denorm_min()});
        case 1:
            return m_In.ConsumeIntegral<std::int64_t>();
        default: {
            const double value = m_In.ConsumeFloatingPoint<double>();
            return std::isfinite(value) ? TemplateJson(value) : TemplateJson(0.0); // JSON has no NaN
        }
        }
    }

    TemplateJson Numbers(int count) {
        TemplateJson numbers = TemplateJson::array();
        for (int i = 0; i < count; ++i) {
            numbers.push_back(Number());
        }
        return numbers;
    }

    // A value chosen without regard to the field's kind, including null, number arrays of zero to
    // five entries, an empty object and an array holding an empty array.
    TemplateJson Anything() {
        switch (m_In.ConsumeIntegralInRange(0, 6)) {
        case 0:
            return nullptr;
        case 1:
            return m_In.ConsumeBool();
        case 2:
            return Number();
        case 3:
            return m_In.ConsumeRandomLengthString(12);
        case 4:
            return Numbers(m_In.ConsumeIntegralInRange(0, 5));
        case 5:
            return TemplateJson::object();
        default:
            return TemplateJson::array({TemplateJson::array()});
        }
    }

    // The list must not be empty, since size() - 1 would wrap round to the largest index.
    template <typename T> T Pick(const std::vector<T>& from) {
        return from[m_In.ConsumeIntegralInRange<std::size_t>(0, from.size() - 1)];
    }
    // Needed for literal lists, because a braced list gives the template above nothing to deduce T
    // from.
    std::string Pick(std::initializer_list<const char*> from) {
        return Pick(std::vector<std::string>(from.begin(), from.end()));
    }

    FuzzedDataProvider& m_In;
    std::vector<std::string> m_Paths; // of the objects made so far, for references
};

} // namespace

UPRIGHT_FUZZ_SETUP() {
    upright::fuzz::Stage();
    g_Components = engine::ComponentRegistry::Names();
    g_Resources = ShippedResources();
}

UPRIGHT_FUZZ_TARGET(input) {
    // The provider only points into the input and the generator only refers to the provider, so
    // both must outlive the call to Document().
    FuzzedDataProvider provider(input.bytes.data(), input.bytes.size());
    Generator generator(provider);
    // Texts of the input's bytes need not be UTF-8; the document carries them replaced, as a file would be.
    const std::string json =
        generator.Document().dump(-1, ' ', false, TemplateJson::error_handler_t::replace);
    const auto parsed = engine::Template::Parse(json, "generated.json");
    if (parsed) {
        upright::fuzz::BuildAndRun(*parsed);
    }
}
