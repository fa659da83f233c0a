/*
 * Parses shader text into passes and composes the source that the compiler gets for one variant of
 * a pass. Shader::Parse runs a ShaderParser over the lines: directives change the shader or the
 * current pass, and other lines are added to that pass's source. What comes before the first pass
 * directive is gathered in a common pass, which each later pass starts as a copy of. Conditionals
 * are noted as keywords on the way, and a keyword's place in its pass becomes its bit in a
 * ShaderVariant, which Compose turns back into defines.
 */
#include "platform/graphics/Shader.h"

#include "platform/graphics/SharedResource.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(BlendFactor, Zero, One, SrcColor, DstColor, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha);
REFLECT_ENUM(CullMode, Off, Front, Back);
REFLECT_ENUM(CompareFunction, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always);
REFLECT_ENUM(StencilOperation, Keep, Zero, Replace, Increment, Decrement, Invert);
REFLECT(StencilState) {
    FIELD(Enabled);
    FIELD(Reference);
    FIELD(Compare);
    FIELD(Pass);
    FIELD(Fail);
    FIELD(DepthFail);
}
REFLECT(Shader, Resource) {}

namespace {

using Words = std::span<const std::string>;
using StateSetter = void (*)(RenderState&, int);

// Also ends a file that includes itself, which would otherwise recurse without limit.
constexpr int DeepestInclude = 8;
constexpr std::string_view TextureKeywordPrefix = "HAS";

/// Values from a material are not trusted to be in range.
template<class E>
E Within(int value, E last) {
    // For a cull mode, 9 becomes Back and -1 becomes Off.
    return static_cast<E>(std::clamp(value, 0, static_cast<int>(last)));
}

/// A directive that sets render state. It takes a word for each setter, and may then name a value for each.
struct StateDirective {
    std::string_view Name;
    std::vector<std::string_view> Choices; ///< In the order of their values; none for a number.
    // Plain function pointers, so that a pass's bindings can hold the same setter and apply a
    // material's value with it later.
    std::vector<StateSetter> Setters;
};

// A word's position in Choices is the number that its setter receives, so each list has to keep
// the order of its enum.
const std::vector<StateDirective>& StateDirectives() {
    static const std::vector<StateDirective> directives{
        {"blend",
         {"Zero", "One", "SrcColor", "DstColor", "SrcAlpha", "OneMinusSrcAlpha", "DstAlpha", "OneMinusDstAlpha"},
         {[](RenderState& state, int value) { state.Source = Within(value, BlendFactor::OneMinusDstAlpha); },
          [](RenderState& state, int value) { state.Destination = Within(value, BlendFactor::OneMinusDstAlpha); }}},
        {"cull", {"Off", "Front", "Back"}, {[](RenderState& state, int value) {
             state.Cull = Within(value, CullMode::Back);
         }}},
        {"depth-test",
         {"Never", "Less", "Equal", "LessEqual", "Greater", "NotEqual", "GreaterEqual", "Always"},
         {[](RenderState& state, int value) { state.DepthTest = Within(value, CompareFunction::Always); }}},
        {"depth-write", {"Off", "On"}, {[](RenderState& state, int value) { state.WritesDepth = value != 0; }}},
        {"depth-offset", {}, {[](RenderState& state, int value) { state.DepthOffset = static_cast<float>(value); }}},
        {"color-mask", {"None", "Color", "Alpha", "All"}, {[](RenderState& state, int value) {
             // The position serves as two bits: Color is 1, Alpha is 2 and All is 3.
             state.WritesColor = (value & 1) != 0;
             state.WritesAlpha = (value & 2) != 0;
         }}},
    };
    return directives;
}

// A run of separators counts as one, so no word is ever empty; AddKeywords relies on that when it
// looks at a first character.
std::vector<std::string> Split(std::string_view line, std::string_view separators) {
    std::vector<std::string> words;
    for (size_t start = 0; (start = line.find_first_not_of(separators, start)) != std::string_view::npos;) {
        words.emplace_back(line.substr(start, line.find_first_of(separators, start) - start));
        start += words.back().size();
    }
    return words;
}

float Number(const std::string& word) {
    char* end = nullptr;
    const float number = std::strtof(word.c_str(), &end);
    // The whole word has to be used up: "0.5x" stops at the x and is refused.
    if (*end != '\0')
        throw std::runtime_error(fmt::format("'{}' is not a number", word));
    return number;
}

class ShaderParser {
public:
    // Both references are kept, so the shader and the reader must outlive the parser.
    ShaderParser(Shader& shader, const Shader::IncludeReader& readInclude)
        : m_shader(shader), m_readInclude(readInclude) {}

    /// Compiler messages then give the true line, in source 0 for the shader itself and 1 for what it includes.
    void Read(std::string_view text, const std::string& file, int depth) {
        std::istringstream lines{std::string(text)};
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            try {
                if (ReadDirective(line, depth))
                    Current().Source += fmt::format("#line {} {}\n", number + 1, depth);
                else
                    Current().Source += line + '\n';
            } catch (const std::exception& error) {
                // Each level of inclusion adds its own place in front, so an error in an included
                // file also shows the line that included it.
                throw std::runtime_error(fmt::format("{}:{}: {}", file, number, error.what()));
            }
        }
    }

private:
    ShaderPass& Current() { return m_shader.Passes.empty() ? m_common : m_shader.Passes.back(); }

    /// True for a line that is ours and not the compiler's.
    bool ReadDirective(std::string_view line, int depth) {
        // The comment is cut off first, lest its words become keywords. Brackets and operators
        // separate words too: "#if defined(A) && !B" gives "#if", "defined", "A" and "B".
        const std::vector<std::string> words = Split(line.substr(0, line.find("//")), " \t\r\"()!&|");
        if (words.size() < 2)
            return false;
        if (words[0] == "#include")
            Include(words[1], depth + 1);
        else if (words[0] == "#pragma")
            ReadPragma(words[1], Words(words).subspan(2));
        else if (words[0].starts_with("#if") || words[0] == "#elif")
            AddKeywords(Words(words).subspan(1));
        // Conditionals stay in the source for the compiler to evaluate; only their keywords were
        // noted.
        return words[0] == "#include" || words[0] == "#pragma";
    }

    void Include(const std::string& name, int depth) {
        if (!m_readInclude || depth > DeepestInclude)
            throw std::runtime_error("cannot include " + name);
        Current().Source += fmt::format("#line 1 {}\n", depth);
        Read(m_readInclude(name), name, depth);
    }

    void ReadPragma(const std::string& name, Words arguments) {
        const auto state = std::ranges::find(StateDirectives(), name, &StateDirective::Name);
        if (state != StateDirectives().end()) {
            ReadState(*state, arguments);
        } else if (name == "pass" && arguments.size() == 1) {
            // Nothing is added to the common pass once a pass exists, so all passes start from the
            // same source, keywords, state and bindings.
            m_shader.Passes.push_back(
                {arguments[0], {}, m_common.Source, m_common.Keywords, m_common.State, m_common.Bindings});
        } else if (name == "tag" && arguments.size() == 1 && !m_shader.Passes.empty()) {
            m_shader.Passes.back().Tags.emplace_back(arguments[0]);
        } else if (name == "queue" && arguments.size() == 1) {
            // The queue belongs to the whole shader, and the last directive wins.
            m_shader.RenderQueue = Math::ToInt(Number(arguments[0]));
        } else if (name == "default" && arguments.size() >= 2 && arguments.size() <= 5) {
            // One to four numbers follow the name; the check above keeps the index within the
            // vector.
            Vec4 value;
            for (int i = 0; const std::string& word : arguments.subspan(1))
                value[i++] = Number(word);
            m_shader.Defaults.SetVector(arguments[0], value);
        } else {
            throw std::runtime_error(fmt::format("'{}' with {} arguments is no directive", name, arguments.size()));
        }
    }

    // In "blend SrcAlpha OneMinusSrcAlpha _Src _Dst" the first two words set the state, as 4 and
    // 5, and the last two bind the source and destination to the material values _Src and _Dst.
    void ReadState(const StateDirective& directive, Words arguments) {
        const size_t count = directive.Setters.size();
        if (arguments.size() != count && arguments.size() != 2 * count)
            throw std::runtime_error(fmt::format("'{}' takes {} values", directive.Name, count));
        for (size_t i = 0; i < count; ++i) {
            const auto choice = std::ranges::find(directive.Choices, arguments[i]);
            if (choice == directive.Choices.end() && !directive.Choices.empty())
                throw std::runtime_error(fmt::format("'{}' is no value of '{}'", arguments[i], directive.Name));
            directive.Setters[i](Current().State, directive.Choices.empty()
                                                      ? Math::ToInt(Number(arguments[i]))
                                                      : static_cast<int>(choice - directive.Choices.begin()));
            if (arguments.size() > count)
                Current().Bindings.push_back({arguments[count + i], directive.Setters[i]});
        }
    }

    void AddKeywords(Words words) {
        for (const std::string& word : words) {
            const bool isName = std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_';
            // Skips numbers, comparison signs, the stage names that Compose defines itself, and
            // keywords that the pass already has.
            if (!isName || word == "defined" || word == "VERTEX" || word == "FRAGMENT" || Current().BitOf(word))
                continue;
            // Each keyword needs a bit of its own in the variant, those copied from the common
            // pass included.
            if (Current().Keywords.size() == std::numeric_limits<ShaderVariant>::digits)
                throw std::runtime_error("the pass has too many keywords");
            // HAS_Noise stands for the texture _Noise; other keywords name no texture.
            const bool namesTexture = word.starts_with(TextureKeywordPrefix);
            Current().Keywords.push_back({word, namesTexture ? word.substr(TextureKeywordPrefix.size()) : ""});
        }
    }

    Shader& m_shader;
    const Shader::IncludeReader& m_readInclude;
    ShaderPass m_common;
};

constexpr std::string_view PlaceholderSource = R"(
#pragma pass Forward
#ifdef VERTEX
layout(location = 0) in vec4 aPosition;
uniform mat4 _Model, _ViewProjection;
void main() { gl_Position = _ViewProjection * _Model * aPosition; }
#else
out vec4 oColor;
void main() { oColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

} // namespace

// The third keyword gives 4. An unknown one gives 0, which callers can test as false.
ShaderVariant ShaderPass::BitOf(ShaderId keyword) const {
    const auto found = std::ranges::find(Keywords, keyword, &Keyword::Name);
    return found == Keywords.end() ? 0 : ShaderVariant{1} << (found - Keywords.begin());
}

// The version has to come first in the text. Defining varying as out or in lets one declaration
// serve both stages, and the closing line marker keeps this preamble out of the line numbers in
// compiler messages.
std::string ShaderPass::Compose(std::string_view stage, ShaderVariant variant) const {
    std::string text = fmt::format("#version 300 es\nprecision highp float;\n#define {} 1\n#define varying {}\n", stage,
                                   stage == "VERTEX" ? "out" : "in");
    for (const Keyword& keyword : Keywords)
        if (variant & BitOf(keyword.Name))
            text += fmt::format("#define {} 1\n", keyword.Name.Name());
    return text + "#line 1 0\n" + Source;
}

Asset<Shader> Shader::Parse(std::string_view text, const std::string& file, const IncludeReader& readInclude) {
    const auto shader = MakeAsset<Shader>();
    ShaderParser(*shader, readInclude).Read(text, file, 0);
    // Text without a pass directive has gone to the common pass alone, which is dropped with the
    // parser.
    if (shader->Passes.empty())
        throw std::runtime_error(file + ": the shader has no pass");
    for (ShaderPass& pass : shader->Passes)
        pass.File = file;
    return shader;
}

Asset<Shader> Shader::Placeholder() {
    return SharedResource("placeholder", [] { return Parse(PlaceholderSource, "placeholder"); });
}

// A pass answers to its name or to any of its tags; the first match in the order of the text wins,
// and -1 means none.
int Shader::FindPass(ShaderId name) const {
    const auto found = std::ranges::find_if(Passes, [&](const ShaderPass& pass) {
        return pass.Name == name || std::ranges::find(pass.Tags, name) != pass.Tags.end();
    });
    return found == Passes.end() ? -1 : static_cast<int>(found - Passes.begin());
}

} // namespace Platform
