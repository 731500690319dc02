#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

class TArquivoProprio;

// The most a package may hold uncompressed: 2 GiB. A 32-bit Windows program cannot map a
// bigger executable, and the suite's packages are a few hundred MB; at this limit a ZIP bomb
// of 1 000:1 is refused from a 2 MB download, before anything is written.
inline constexpr std::uint64_t kLimiteDescompactado = std::uint64_t{2} << 30;

// Reads the headers only. Throws "Arquivo ZIP inválido." unless pacote is a readable ZIP; an
// error naming the entry when one is not a plain file or folder (links, devices, FIFOs), or
// would lead outside the folder it is extracted into, or has a name the system would change;
// or when the sizes the archive declares add up to more than kLimiteDescompactado. Returns
// that total.
// Read through the open package, or from the regular file at its name.
std::uint64_t ValidarPacoteZip(const TArquivoProprio& pacote);
std::uint64_t ValidarPacoteZip(const std::filesystem::path& pacote);

// The regular file at pacote, opened for reading; throws "Arquivo ZIP inválido." otherwise.
std::unique_ptr<TArquivoProprio> AbrirPacoteZip(const std::filesystem::path& pacote);
