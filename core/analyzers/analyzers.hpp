#pragma once

#include <expected>
#include <string>
#include <variant>
#include <vector>

#include "facts/facts.hpp"
#include "source/source_file.hpp"
#include "support/one_of.hpp"

namespace trelvane::analyzers {

// The facts of one file, each list in document (pre-order) order.
class SourceFacts {
public:
    SourceFacts(source::SourceFile file, std::vector<facts::AccessFact> accesses,
                std::vector<facts::CommentFact> comments, std::vector<facts::CallFact> calls,
                std::vector<facts::FunctionFact> functions, std::vector<facts::ImportFact> imports)
        : file_(std::move(file)),
          accesses_(std::move(accesses)),
          comments_(std::move(comments)),
          calls_(std::move(calls)),
          functions_(std::move(functions)),
          imports_(std::move(imports)) {}

    [[nodiscard]] const source::SourceFile& file() const { return file_; }
    [[nodiscard]] const std::vector<facts::AccessFact>& accesses() const { return accesses_; }
    [[nodiscard]] const std::vector<facts::CommentFact>& comments() const { return comments_; }
    [[nodiscard]] const std::vector<facts::CallFact>& calls() const { return calls_; }
    [[nodiscard]] const std::vector<facts::FunctionFact>& functions() const { return functions_; }
    [[nodiscard]] const std::vector<facts::ImportFact>& imports() const { return imports_; }

    // Releases the lists' spare capacity, for facts that are kept for the rest of a run.
    void shrink_to_fit() {
        accesses_.shrink_to_fit();
        comments_.shrink_to_fit();
        calls_.shrink_to_fit();
        functions_.shrink_to_fit();
        imports_.shrink_to_fit();
    }

private:
    source::SourceFile file_;
    std::vector<facts::AccessFact> accesses_;
    std::vector<facts::CommentFact> comments_;
    std::vector<facts::CallFact> calls_;
    std::vector<facts::FunctionFact> functions_;
    std::vector<facts::ImportFact> imports_;
};

// The kinds of failure of analysing a file, each with the display form of the file's path.
struct AnalyzerErrorKinds {
    // The grammar library's language error.
    struct ParserConfiguration {
        std::string path;
        std::string error;
    };
    struct NoSyntaxTree {
        std::string path;
    };
    struct InvalidSyntax {
        std::string path;
    };
    struct InvalidRange {
        std::string path;
        source::SourceFileError error;
    };
    struct InvalidFunction {
        std::string path;
        facts::FunctionFactError error;
    };
    using Payload = std::variant<ParserConfiguration, NoSyntaxTree, InvalidSyntax, InvalidRange, InvalidFunction>;
};

class AnalyzerError : public support::OneOf<AnalyzerErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// Parses the file with its language's grammar and reduces it to facts.
std::expected<SourceFacts, AnalyzerError> analyze(const source::SourceFile& file);

}  // namespace trelvane::analyzers
