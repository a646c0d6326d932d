#include "rules/finding.hpp"

#include <algorithm>

#include "paths/order.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {

namespace {

// Positions of ascending offsets on one line are counted on from the previous one, so that many
// findings on one long line cost one pass over it rather than one pass each.
class PositionCursor {
public:
    source::Position at(const source::SourceFile& file, std::size_t offset) {
        if (file_ != nullptr && file_->same_as(file) && offset >= offset_ && on_line(offset)) {
            column_ += text::count_code_points(file.text().substr(offset_, offset - offset_));
        } else {
            const source::Position position = file.position(offset);
            line_ = position.line;
            column_ = position.column;
        }
        file_ = &file;
        offset_ = offset;
        return source::Position{line_, column_};
    }

private:
    // Whether `offset` lies on the cursor's line.
    [[nodiscard]] bool on_line(std::size_t offset) const {
        const auto& starts = file_->line_starts();
        return line_ >= starts.size() || offset < starts[line_];
    }

    const source::SourceFile* file_ = nullptr;
    std::size_t offset_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

}  // namespace

std::vector<Finding> report(std::vector<Located> items, const RuleInfo& info) {
    std::vector<Finding> findings;
    findings.reserve(items.size());
    PositionCursor cursor;
    for (Located& item : items) {
        const source::Position position = cursor.at(*item.file, item.start);
        findings.push_back(Finding{
            .path = item.file->path(),
            .violation = std::move(item.violation),
            .rule = info.id,
            .start = item.start,
            .end = item.end,
            .line = position.line,
            .column = position.column,
            .severity = info.severity,
        });
    }
    return findings;
}

bool finding_less(const Finding& a, const Finding& b) {
    if (const auto order = paths::compare(a.path, b.path); order != 0) {
        return order < 0;
    }
    if (a.line != b.line) {
        return a.line < b.line;
    }
    if (a.column != b.column) {
        return a.column < b.column;
    }
    return a.rule < b.rule;
}

}  // namespace trelvane::rules
