#pragma once

#include <filesystem>
#include <optional>
#include <string>

// "major.minor.release.build" of the running program; "0.0.0.0" when it carries none.
std::string ObterVersaoAtual();

// The same of any executable, from its version resource (VersaoDoPe); none when it has none,
// is no executable or is not there.
std::optional<std::string> VersaoDoArquivo(const std::filesystem::path& arquivo);
