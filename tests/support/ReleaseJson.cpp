#include "ReleaseJson.h"

#include <cstdio>

std::string TextoJson(std::string_view texto) {
    std::string saida = "\"";
    for (const char c : texto) {
        switch (c) {
            case '"':
                saida += "\\\"";
                break;
            case '\\':
                saida += "\\\\";
                break;
            case '\n':
                saida += "\\n";
                break;
            case '\r':
                saida += "\\r";
                break;
            case '\t':
                saida += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    saida += escape;
                } else {
                    saida += c;
                }
        }
    }
    return saida + "\"";
}

std::string ReleaseJson(std::string_view tag, std::optional<std::string_view> corpo,
                        const std::vector<TAssetJson>& assets) {
    std::string json = "{\"tag_name\":" + TextoJson(tag) +
                       ",\"body\":" + (corpo ? TextoJson(*corpo) : "null") + ",\"assets\":[";
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const TAssetJson& asset = assets[i];
        json += (i > 0 ? ",{" : "{");
        json += "\"name\":" + TextoJson(asset.Nome);
        json += ",\"browser_download_url\":" + TextoJson(asset.Url);
        json += ",\"size\":" + std::to_string(asset.Tamanho);
        json += ",\"digest\":" + (asset.Digest ? TextoJson(*asset.Digest) : "null");
        json += "}";
    }
    return json + "]}";
}
