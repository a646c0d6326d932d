// The import and file-name rules over facts that the analyzer gives for real sources, through the
// whole rule pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/evaluate.hpp"
#include "rules/fixture.hpp"

namespace trelvane::rules {
namespace {

using config::NamingCase;
using config::Severity;
using testing::analyzed;
using Lines = std::vector<std::string>;

config::Config import_rules() {
    config::Config config;
    config.rules.restricted_import = config::RestrictedImportRule{
        Severity::Error, {{"app/secret", {}}, {"subprocess", {"tools/**"}}, {"std::fs", {}}}};
    config.rules.forbidden_dependency = config::ForbiddenDependencyRule{
        Severity::Warning, {{"@org/toolkit", {}}, {"left-pad", {}}, {"requests", {}}, {"openssl", {}}}};
    config.rules.dependency_boundary = config::DependencyBoundaryRule{
        Severity::Error,
        {{"ui", {"web/ui/**"}, {"app/ui", "ui"}},
         {"domain", {"web/domain/**", "domain/**"}, {"app/domain", "domain"}}}};
    config.rules.filename_case = config::FilenameCaseRule{
        Severity::Error, {{{"web/hooks/**"}, NamingCase::Camel}}, {"**/legacy/**"}};
    return config;
}

// Runs the whole rule pass through rules::evaluate with a fixed date and prints the lines.
// Findings come out sorted by path and then by line, not in input order.
std::vector<std::string> check(const std::vector<analyzers::SourceFacts>& files) {
    return testing::lines(evaluate(files, import_rules(), date::Date{2026, 1, 1}));
}

TEST(ImportRulesOnSources, EcmaScript) {
    const std::vector<analyzers::SourceFacts> files{
        analyzed("web/domain/order.ts",
                 "import { Button } from 'app/ui/button';\n"
                 "import { Price } from 'app/domain/price';\n"
                 "import parse from '@org/toolkit/lib/parse';\n"
                 "import scope from '@org';\n"
                 "export { keys } from 'app/secret/keys';\n"
                 "import fs from 'node:fs';\n"
                 "const pad = require('left-pad');\n"),
        analyzed("web/ui/CartView.tsx",
                 "import { total } from 'app/domain';\n"
                 "import pad from 'left-pad/index';\n"
                 "export const CartView = () => <div>{total()}</div>;\n"),
        analyzed("web/hooks/use-cart.js", "import x from './use-cart-impl';\n"),
        analyzed("web/legacy/Old_Thing.js", "import y from 'app/secret';\n"),
    };
    EXPECT_EQ(check(files),
              (Lines{
                  "web/domain/order.ts:1:25: error[architecture/dependency-boundary] domain must not depend on ui; "
                  "the dependency runs against the declared layer order.",
                  "web/domain/order.ts:3:20: warning[security/forbidden-dependency] @org/toolkit is a forbidden "
                  "dependency; the policy that names it decides where it may be used.",
                  "web/domain/order.ts:5:23: error[architecture/restricted-import] app/secret/keys is restricted by "
                  "project policy; import it through an approved boundary.",
                  "web/hooks/use-cart.js:1:1: error[architecture/filename-case] use-cart is not camelCase; rename the "
                  "file to match.",
                  "web/legacy/Old_Thing.js:1:16: error[architecture/restricted-import] app/secret is restricted by "
                  "project policy; import it through an approved boundary.",
                  "web/ui/CartView.tsx:2:18: warning[security/forbidden-dependency] left-pad is a forbidden "
                  "dependency; the policy that names it decides where it may be used.",
              }));
}

TEST(ImportRulesOnSources, Python) {
    const std::vector<analyzers::SourceFacts> files{
        analyzed("domain/models.py",
                 "import ui.widgets\n"
                 "from ui import panel\n"
                 "from .base import Model\n"
                 "import requests.adapters, subprocess\n"
                 "from subprocess import run\n"
                 "import uikit\n"),
        analyzed("tools/run_all.py", "import subprocess\n"),
        analyzed("tools/RunAll.py", "import os\n"),
    };
    EXPECT_EQ(
        check(files),
        (Lines{
            "domain/models.py:1:8: error[architecture/dependency-boundary] domain must not depend on ui; the "
            "dependency runs against the declared layer order.",
            "domain/models.py:2:6: error[architecture/dependency-boundary] domain must not depend on ui; the "
            "dependency runs against the declared layer order.",
            "domain/models.py:4:8: warning[security/forbidden-dependency] requests is a forbidden dependency; the "
            "policy that names it decides where it may be used.",
            "domain/models.py:5:6: error[architecture/restricted-import] subprocess is restricted by project "
            "policy; import it through an approved boundary.",
            "tools/RunAll.py:1:1: error[architecture/filename-case] RunAll is not snake_case; rename the file to "
            "match.",
        }));
}

// std::fs::File is restricted, but std::fsx and the braced {std::fs} are not reported. ::openssl
// and extern crate openssl are reported at the crate name's column. crate::openssl and
// self::openssl, being paths within the current crate, pass.
TEST(ImportRulesOnSources, Rust) {
    const std::vector<analyzers::SourceFacts> files{analyzed("src/net/tls_client.rs",
                                                             "use std::fs::File;\n"
                                                             "use std::fsx;\n"
                                                             "use ::openssl::ssl::{SslConnector, SslMethod};\n"
                                                             "use crate::openssl;\n"
                                                             "use self::openssl::x as y;\n"
                                                             "extern crate openssl;\n"
                                                             "use {std::fs};\n")};
    EXPECT_EQ(check(files),
              (Lines{
                  "src/net/tls_client.rs:1:5: error[architecture/restricted-import] std::fs::File is restricted by "
                  "project policy; import it through an approved boundary.",
                  "src/net/tls_client.rs:3:5: warning[security/forbidden-dependency] openssl is a forbidden "
                  "dependency; the policy that names it decides where it may be used.",
                  "src/net/tls_client.rs:6:14: warning[security/forbidden-dependency] openssl is a forbidden "
                  "dependency; the policy that names it decides where it may be used.",
              }));
}

}  // namespace
}  // namespace trelvane::rules
