/*
 * Declares the key tables that read the list-bearing rule sections of the configuration. Each
 * entry record gets a RecordTable that names its struct and maps each YAML key to a member, with a
 * reader, as required or optional. entries() turns an entry table into one Field that reads a list
 * of such records into a member. The five rule tables then pair a severity with that list field,
 * and filename-case adds an optional allow list.
 */
#include "config/sections.hpp"

namespace trelvane::config::read {
namespace {

// In each entry table only "name" is required; "allow-in" may be left out.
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

// Both keys of a naming scope are required.
constexpr RecordTable<NamingScope, 2> naming_scope{
    "struct NamingScope",
    {{required<&NamingScope::paths, read_texts>("paths"), required<&NamingScope::case_, read_naming_case>("case")}}};

// A list of entry records, each read by the key table `Table`.
template <auto Member, const auto& Table>
constexpr Field<detail::RecordOf<Member>> entries(std::string_view key) {
    using Entry = typename std::remove_cvref_t<decltype(Table)>::Record;
    // The list reader reads each element with read_with<Table> and stores the result in Member.
    // keys_of<Table> passes along the entry table's keys.
    return {key, &detail::read_member<Member, read_list<Entry, read_with<Table>>>, false, nullptr, keys_of<Table>};
}

}  // namespace

// Key counts in the template arguments must match the number of fields listed.
constexpr RecordTable<RestrictedCallRule, 2> restricted_call_rule{
    "struct RestrictedCallRule",
    {{severity<RestrictedCallRule>(), entries<&RestrictedCallRule::calls, restricted_call>("calls")}}};

constexpr RecordTable<RestrictedImportRule, 2> restricted_import_rule{
    "struct RestrictedImportRule",
    {{severity<RestrictedImportRule>(), entries<&RestrictedImportRule::modules, restricted_import>("modules")}}};

constexpr RecordTable<ForbiddenDependencyRule, 2> forbidden_dependency_rule{
    "struct ForbiddenDependencyRule",
    {{severity<ForbiddenDependencyRule>(),
      entries<&ForbiddenDependencyRule::packages, forbidden_dependency>("packages")}}};

constexpr RecordTable<DependencyBoundaryRule, 2> dependency_boundary_rule{
    "struct DependencyBoundaryRule",
    {{severity<DependencyBoundaryRule>(), entries<&DependencyBoundaryRule::layers, layer>("layers")}}};

// The "allow" list is optional and read as plain texts, not as entry records.
constexpr RecordTable<FilenameCaseRule, 3> filename_case_rule{
    "struct FilenameCaseRule",
    {{severity<FilenameCaseRule>(), entries<&FilenameCaseRule::scopes, naming_scope>("scopes"),
      optional<&FilenameCaseRule::allow, read_texts>("allow")}}};

}  // namespace trelvane::config::read
