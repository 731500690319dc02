/*
 * Builds the JSON text of one release from its tag, its body (or null) and its assets in the given
 * order, quoting every string through TextoJson.
 */
#include "tests/support/ReleaseJson.h"

#include "catalog/TextoJson.h"

std::string ReleaseJson(std::string_view tag, std::optional<std::string_view> corpo,
                        const std::vector<TArquivoJson>& assets) {
    std::string json = "{\"tag_name\":" + TextoJson(tag) +
                       ",\"body\":" + (corpo ? TextoJson(*corpo) : "null") + ",\"assets\":[";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const TArquivoJson& asset = assets[i];
        // Only the first asset opens without a comma. Two assets give [{...},{...}], and none
        // gives an empty array.
        json += (i > 0 ? ",{" : "{");
        json += "\"name\":" + TextoJson(asset.Nome);
        json += ",\"browser_download_url\":" + TextoJson(asset.Url);
        json += ",\"size\":" + std::to_string(asset.Tamanho);
        json += ",\"digest\":" + (asset.Digest ? TextoJson(*asset.Digest) : "null");
        json += "}";
    }
    return json + "]}";
}
