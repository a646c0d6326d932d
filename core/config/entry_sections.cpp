#include "config/sections.hpp"

namespace trelvane::config::read {
namespace {

constexpr RecordTable<RestrictedCall, 2> restricted_call{
    "struct RestrictedCall",
    {{required<&RestrictedCall::name, read_text>("name"),
      optional<&RestrictedCall::allow_in, read_texts>("allow-in")}}};

constexpr RecordTable<RestrictedImport, 2> restricted_import{
    "struct RestrictedImport",
    {{required<&RestrictedImport::name, read_text>("name"),
      optional<&RestrictedImport::allow_in, read_texts>("allow-in")}}};

constexpr RecordTable<ForbiddenDependency, 2> forbidden_dependency{
    "struct ForbiddenDependency",
    {{required<&ForbiddenDependency::name, read_text>("name"),
      optional<&ForbiddenDependency::allow_in, read_texts>("allow-in")}}};

constexpr RecordTable<Layer, 3> layer{
    "struct Layer",
    {{required<&Layer::name, read_text>("name"), optional<&Layer::paths, read_texts>("paths"),
      optional<&Layer::modules, read_texts>("modules")}}};

constexpr RecordTable<NamingScope, 2> naming_scope{
    "struct NamingScope",
    {{required<&NamingScope::paths, read_texts>("paths"), required<&NamingScope::case_, read_naming_case>("case")}}};

// A list of entry records.
template <const auto& Table>
constexpr auto entries = read_list<typename std::remove_cvref_t<decltype(Table)>::Record, read_with<Table>>;

}  // namespace

constexpr RecordTable<RestrictedCallRule, 2> restricted_call_rule{
    "struct RestrictedCallRule",
    {{severity<RestrictedCallRule>(), optional<&RestrictedCallRule::calls, entries<restricted_call>>("calls")}}};

constexpr RecordTable<RestrictedImportRule, 2> restricted_import_rule{
    "struct RestrictedImportRule",
    {{severity<RestrictedImportRule>(),
      optional<&RestrictedImportRule::modules, entries<restricted_import>>("modules")}}};

constexpr RecordTable<ForbiddenDependencyRule, 2> forbidden_dependency_rule{
    "struct ForbiddenDependencyRule",
    {{severity<ForbiddenDependencyRule>(),
      optional<&ForbiddenDependencyRule::packages, entries<forbidden_dependency>>("packages")}}};

constexpr RecordTable<DependencyBoundaryRule, 2> dependency_boundary_rule{
    "struct DependencyBoundaryRule",
    {{severity<DependencyBoundaryRule>(), optional<&DependencyBoundaryRule::layers, entries<layer>>("layers")}}};

constexpr RecordTable<FilenameCaseRule, 3> filename_case_rule{
    "struct FilenameCaseRule",
    {{severity<FilenameCaseRule>(), optional<&FilenameCaseRule::scopes, entries<naming_scope>>("scopes"),
      optional<&FilenameCaseRule::allow, read_texts>("allow")}}};

}  // namespace trelvane::config::read
