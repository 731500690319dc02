/*
 * Checks that LerConfiguracao reads TEMP through the wide environment. The value then reaches
 * TConfiguracao::Temp as UTF-8, and PastaTemporaria turns it back into the same wide path.
 */
#include "platform/Pastas.h"
#include "platform/TConfiguracao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Names outside the ANSI code page (1252 here) are what the narrow environment loses.
TEST(ConfiguracaoNoWindows, LeTempComoTextoLargo) {
    const wchar_t* kTemp = L"C:\\Temp\\a\u00e7\u00e3o-\u65e5\u672c-\u0416";
    const wchar_t* anterior = _wgetenv(L"TEMP");
    const std::wstring guardado = anterior != nullptr ? anterior : L"";
    ASSERT_EQ(_wputenv_s(L"TEMP", kTemp), 0);
    const TConfiguracao config = LerConfiguracao();
    // TEMP is put back before the checks, so a failing assertion cannot leave it changed.
    _wputenv_s(L"TEMP", guardado.c_str());
    ASSERT_TRUE(config.Temp.has_value());
    EXPECT_EQ(*config.Temp, "C:\\Temp\\a\xc3\xa7\xc3\xa3o-\xe6\x97\xa5\xe6\x9c\xac-\xd0\x96");
    EXPECT_EQ(PastaTemporaria(config).wstring(), kTemp);
}

}  // namespace
