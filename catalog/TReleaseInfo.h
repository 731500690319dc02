#pragma once

#include "catalog/TAppMode.h"
#include "catalog/TAssetInfo.h"

#include <memory>
#include <string>
#include <vector>

struct TReleaseInfo {
    std::string Tag;
    TAppMode Mode = TAppMode::amSistema;
    std::string Body;
    // Owned one by one so that references to a file survive growth of the list.
    std::vector<std::unique_ptr<TAssetInfo>> Assets;
};
