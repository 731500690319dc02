#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TReleaseInfo.h"
#include "net/TextoAscii.h"  // MinusculasAscii: tags and file names are compared this way

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

TAppMode ModoDaTag(std::string_view tag);
bool EhBuildDoGerenciador(std::string_view tag);
std::string ExtrairVersaoDaTag(std::string_view tag);

// Positive when a is newer, negative when b is newer, 0 when equal: the difference of the
// first differing component.
std::int64_t CompararVersoes(std::string_view a, std::string_view b);
// The components of a version as CompararVersoes reads them, for comparing one version many
// times; CompararValores compares two such lists as CompararVersoes the texts.
std::vector<std::int32_t> ValoresDaVersao(std::string_view versao);
std::int64_t CompararValores(std::span<const std::int32_t> a, std::span<const std::int32_t> b);

// A release's tag against the file version of what is installed, by CompararVersoes (the
// tag 2.1 equals 2.1.0.0): positive when the release is newer. None when either cannot be
// compared: no file version, "0.0.0.0" (a build that stamped none), or a tag whose version
// does not start with a digit ("beta"), which would read as 0 and look older than anything.
std::optional<std::int64_t> CompararComAInstalada(std::string_view tag,
                                                  const std::optional<std::string>& instalada);
