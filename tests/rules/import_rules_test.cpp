/*
 * Tests the restricted_import, forbidden_dependency and dependency_boundary rules directly on
 * hand-built facts. The line and column of each finding are where the import's module string
 * begins in the text. The helpers restricted(), forbidden() and layered() each set one config
 * section through testing::with. Two permutation tests check that the rules' indexed lookups pick
 * the same entry or layer as a plain ordered scan, for every order of the configured list. That
 * scan is module_path::names for restricted entries and scoped::greatest over
 * dependency_boundary::names for layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/dependency_boundary.hpp"
#include "rules/fixture.hpp"
#include "rules/forbidden_dependency.hpp"
#include "rules/module_path.hpp"
#include "rules/restricted_import.hpp"
#include "rules/scoped.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::FactsBuilder;
using Lines = std::vector<std::string>;

// Error severity; each entry is a module name plus the path globs where importing it is allowed.
config::Config restricted(std::vector<config::RestrictedImport> modules) {
    return testing::with<&config::Rules::restricted_import>(
        config::RestrictedImportRule{Severity::Error, std::move(modules)});
}

TEST(RestrictedImport, TheFirstNamingEntryDecides) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("src/a.js", "import keys from 'app/secret/keys';\n").import("app/secret/keys")};
    EXPECT_EQ(testing::lines(restricted_import::evaluate(files, restricted({{"app", {"src/**"}}, {"app/secret", {}}}))),
              Lines{});
    EXPECT_EQ(testing::lines(restricted_import::evaluate(files, restricted({{"app/secret", {}}, {"app", {"src/**"}}}))),
              Lines{"src/a.js:1:19: error[architecture/restricted-import] app/secret/keys is restricted by project "
                    "policy; import it through an approved boundary."});
}

// An entry names a module only up to a separator of the file's language. toolkit matches toolkit
// and toolkit/fp but not toolkit-es, toolkit.merge or ./toolkit. os matches os.path but not
// osmosis. std::fs matches std::fs::File but not std::fsx. The ./toolkit entry allows *.ts, so
// web/a.ts passes while web/B.tsx is reported.
TEST(RestrictedImport, EntriesNameModulesPerSeparator) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("web/a.ts",
                     "import a from 'toolkit';\nimport b from 'toolkit/fp';\nimport c from 'toolkit-es';\n"
                     "import d from 'toolkit.merge';\nimport e from './toolkit';\n")
            .import("toolkit")
            .import("toolkit/fp")
            .import("toolkit-es")
            .import("toolkit.merge")
            .import("./toolkit"),
        FactsBuilder("web/B.tsx", "export { x } from './toolkit';\n").import("./toolkit"),
        FactsBuilder("svc/a.py", "import os.path\nimport osmosis\nfrom toolkit import fp\n")
            .import("os.path")
            .import("osmosis")
            .import("toolkit"),
        FactsBuilder("src/a.rs", "use std::fs::File;\nuse std::fsx;\nuse toolkit::fp;\n")
            .import("std::fs::File")
            .import("std::fsx")
            .import("toolkit::fp"),
    };
    // Shared tail of each message. Findings appear in the order of the input files and, within a
    // file, by line.
    const std::string message = " is restricted by project policy; import it through an approved boundary.";
    EXPECT_EQ(testing::lines(restricted_import::evaluate(
                  files, restricted({{"toolkit", {}}, {"./toolkit", {"*.ts"}}, {"os", {}}, {"std::fs", {}}}))),
              (Lines{
                  "web/a.ts:1:16: error[architecture/restricted-import] toolkit" + message,
                  "web/a.ts:2:16: error[architecture/restricted-import] toolkit/fp" + message,
                  "web/B.tsx:1:20: error[architecture/restricted-import] ./toolkit" + message,
                  "svc/a.py:1:8: error[architecture/restricted-import] os.path" + message,
                  "svc/a.py:3:6: error[architecture/restricted-import] toolkit" + message,
                  "src/a.rs:1:5: error[architecture/restricted-import] std::fs::File" + message,
                  "src/a.rs:3:5: error[architecture/restricted-import] toolkit::fp" + message,
              }));
}

// Warning severity; each entry is a package name plus the path globs where it is allowed.
config::Config forbidden(std::vector<config::ForbiddenDependency> packages) {
    return testing::with<&config::Rules::forbidden_dependency>(
        config::ForbiddenDependencyRule{Severity::Warning, std::move(packages)});
}

TEST(ForbiddenDependency, PackagesOfEachLanguage) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("web/a.ts",
                     "import a from '@org/toolkit/lib/parse';\nimport b from '@org';\nimport c from 'ui-kit/client';\n"
                     "import d from 'node:fs';\nimport e from './ui-kit';\n")
            .import("@org/toolkit/lib/parse")
            .import("@org")
            .import("ui-kit/client")
            .import("node:fs")
            .import("./ui-kit"),
        FactsBuilder("svc/a.py", "import requests.adapters\nfrom .requests import x\n")
            .import("requests.adapters")
            .import(".requests"),
        FactsBuilder("src/a.rs", "use ::reqwest::Client;\nuse crate::reqwest;\n")
            .import("::reqwest::Client")
            .import("crate::reqwest"),
        FactsBuilder("tools/b.py", "import requests\n").import("requests"),
    };
    const std::string message = " is a forbidden dependency; the policy that names it decides where it may be used.";
    const auto config = forbidden({{"@org/toolkit", {}},
                                   {"@org", {}},
                                   {"ui-kit", {}},
                                   {"node:fs", {}},
                                   {"requests", {"tools/**"}},
                                   {"requests", {}},
                                   {"reqwest", {}},
                                   {"fs", {}}});
    EXPECT_EQ(testing::lines(forbidden_dependency::evaluate(files, config)),
              (Lines{
                  "web/a.ts:1:16: warning[security/forbidden-dependency] @org/toolkit" + message,
                  "web/a.ts:3:16: warning[security/forbidden-dependency] ui-kit" + message,
                  "svc/a.py:1:8: warning[security/forbidden-dependency] requests" + message,
                  "src/a.rs:1:5: warning[security/forbidden-dependency] reqwest" + message,
              }));
}

// Error severity; each layer has a name, the path globs of its own files, and the module names it
// owns. A layer may import later layers but not earlier ones.
config::Config layered(std::vector<config::Layer> layers) {
    return testing::with<&config::Rules::dependency_boundary>(
        config::DependencyBoundaryRule{Severity::Error, std::move(layers)});
}

// The indexed lookups choose what a scan of the configured list in order chooses, for every order of
// entries that name one module at different lengths, duplicates included.
TEST(RestrictedImport, IndexedLookupPicksTheFirstNamingEntryInEveryOrder) {
    // One import, a/b/c, is named by entries of three lengths, and the two a/b entries differ only
    // in their allow lists. a/bc and b do not name it.
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("src/f.js", "import c from 'a/b/c';\n").import("a/b/c")};
    const std::vector<config::RestrictedImport> entries{{"a", {"x/**"}}, {"a/b", {}},  {"a/b", {"src/**"}},
                                                        {"a/b/c", {}},   {"a/bc", {}}, {"b", {}}};
    // The indices start in ascending order, so next_permutation visits all 720 orders before it
    // reports found == false.
    std::vector<std::size_t> order{0, 1, 2, 3, 4, 5};
    do {
        std::vector<config::RestrictedImport> modules;
        modules.reserve(order.size());
        for (const std::size_t i : order) {
            modules.push_back(entries[i]);
        }
        // The reference answer is the first entry, in this order, that names a/b/c under
        // JavaScript separators.
        const auto first = std::ranges::find_if(modules, [](const config::RestrictedImport& entry) {
            return module_path::names(entry.name, "a/b/c", source::Language::JavaScript);
        });
        const bool reported = first->allow_in.empty() || first->allow_in[0] == "x/**";
        EXPECT_EQ(restricted_import::evaluate(files, restricted(modules)).size(), reported ? 1U : 0U);
    } while (std::ranges::next_permutation(order).found);
}

// The indexed Layers::imported must return what a scan with scoped::greatest over
// dependency_boundary::names picks, in every order. Layer 2 lists two naming modules, layer 5
// lists none, and a::bc and a::b::c::d do not name a::b::c.
TEST(DependencyBoundary, IndexedLayerIsTheScannedLayerInEveryOrder) {
    const analyzers::SourceFacts file = FactsBuilder("src/f.rs", "use a::b::c;\n").import("a::b::c");
    std::vector<config::Layer> layers{{"1", {}, {"a"}},    {"2", {}, {"a::b", "a"}},
                                      {"3", {}, {"a::b"}}, {"4", {}, {"x", "a::bc"}},
                                      {"5", {}, {}},       {"6", {}, {"a::b::c::d"}}};
    // Permuting by Layer::name uses the default comparison. The names 1 to 6 start ascending, so
    // all 720 orders are visited.
    do {
        // The section copies the current order, because Layers is built from the section and not
        // from the vector.
        const config::DependencyBoundaryRule section{Severity::Error, layers};
        const auto scanned = scoped::greatest(section.layers, [&](const config::Layer& layer) {
            return dependency_boundary::names(layer, file.imports()[0]);
        });
        EXPECT_EQ(dependency_boundary::DependencyBoundary::Layers(section).imported(file.imports()[0]), scanned);
    } while (std::ranges::next_permutation(layers, {}, &config::Layer::name).found);
}

// Only the import of app/ui/button from src/domain/order.ts runs against the order, since domain
// is declared after ui. Several imports pass: one inside a file's own layer, ui importing domain,
// one from a file in no layer, and vendor/ui, which no layer names.
TEST(DependencyBoundary, ImportsRunWithTheLayerOrder) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("src/domain/order.ts", "import { Button } from 'app/ui/button';\nimport x from 'app/domain/x';\n")
            .import("app/ui/button")
            .import("app/domain/x"),
        FactsBuilder("src/ui/cart.ts", "import d from 'app/domain';\n").import("app/domain"),
        FactsBuilder("lib/free.ts", "import b from 'app/ui/button';\n").import("app/ui/button"),
        FactsBuilder("src/domain/other.ts", "import y from 'vendor/ui';\n").import("vendor/ui"),
    };
    const auto config = layered({{"ui", {"src/ui/**"}, {"app/ui"}}, {"domain", {"src/domain/**"}, {"app/domain"}}});
    EXPECT_EQ(testing::lines(dependency_boundary::evaluate(files, config)),
              Lines{"src/domain/order.ts:1:25: error[architecture/dependency-boundary] domain must not depend on ui; "
                    "the dependency runs against the declared layer order."});
}

TEST(DependencyBoundary, TiesGoToTheLaterLayer) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("src/core/a.py", "import shared.util\n").import("shared.util"),
    };
    // The importing file lies in "core" and "base" equally well: the later, "base", is its layer.
    const auto by_paths = layered(
        {{"top", {"x/**"}, {"shared"}}, {"core", {"src/**"}, {"core"}}, {"base", {"src/**"}, {"base"}}});
    // shared.util is named only by top, which is declared first, so base importing it is reported.
    EXPECT_EQ(testing::lines(dependency_boundary::evaluate(files, by_paths)),
              Lines{"src/core/a.py:1:8: error[architecture/dependency-boundary] base must not depend on top; the "
                    "dependency runs against the declared layer order."});
    // Two layers name the module equally well: the later one is the imported layer.
    const auto by_modules = layered(
        {{"top", {"x/**"}, {"shared"}}, {"mid", {"y/**"}, {"shared"}}, {"core", {"src/**"}, {"core"}}});
    EXPECT_EQ(testing::lines(dependency_boundary::evaluate(files, by_modules)),
              Lines{"src/core/a.py:1:8: error[architecture/dependency-boundary] core must not depend on mid; the "
                    "dependency runs against the declared layer order."});
    // The longest naming module wins over the layer order.
    const auto longest = layered({{"top", {"x/**"}, {"shared.util"}}, {"core", {"src/**"}, {"shared"}}});
    EXPECT_EQ(testing::lines(dependency_boundary::evaluate(files, longest)),
              Lines{"src/core/a.py:1:8: error[architecture/dependency-boundary] core must not depend on top; the "
                    "dependency runs against the declared layer order."});
    // names returns the length of the longest naming module; shared.util is 11 bytes, the whole
    // import.
    EXPECT_EQ(dependency_boundary::names(longest.rules.dependency_boundary->layers[0], files[0].imports()[0]), 11U);
    // A longer module, shared.utility, and a partial segment, share, both fail to name
    // shared.util, so the result is nullopt rather than a length.
    EXPECT_EQ(dependency_boundary::names({"x", {"a/**"}, {"shared.utility", "share"}}, files[0].imports()[0]),
              std::nullopt);
}

// In Rust a module prefix ends only at ::. So web names web::handlers and the bare web import, but
// not webkit::x.
TEST(DependencyBoundary, RustPathsNeedBothSeparatorBytes) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("crates/db/src/lib.rs", "use web::handlers;\nuse webkit::x;\nuse web;\n")
            .import("web::handlers")
            .import("webkit::x")
            .import("web", 3),
    };
    const auto config = layered({{"web", {"crates/web/**"}, {"web"}}, {"db", {"crates/db/**"}, {"db"}}});
    EXPECT_EQ(testing::lines(dependency_boundary::evaluate(files, config)),
              (Lines{"crates/db/src/lib.rs:1:5: error[architecture/dependency-boundary] db must not depend on web; "
                     "the dependency runs against the declared layer order.",
                     "crates/db/src/lib.rs:3:5: error[architecture/dependency-boundary] db must not depend on web; "
                     "the dependency runs against the declared layer order."}));
}

}  // namespace
}  // namespace trelvane::rules
