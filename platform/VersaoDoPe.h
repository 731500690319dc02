#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Fills destino with the bytes at posicao; false when the file holds fewer.
using TLerTrecho = std::function<bool(std::uint64_t posicao, std::span<unsigned char> destino)>;

// The file version of a PE file's VS_FIXEDFILEINFO, "major.minor.release.build"; none when the
// file is no PE file, has no version resource, or anything on the way lies outside the file or
// its sections. A handful of reads of at most kMaiorLeituraDoPe bytes each, whatever the file.
std::optional<std::string> VersaoDoPe(const TLerTrecho& ler);

inline constexpr std::size_t kMaiorLeituraDoPe = 4096;
inline constexpr int kLeiturasDoPe = 12;
