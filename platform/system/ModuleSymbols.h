#pragma once

#include <gmodule.h>

// Finds a function of a library opened with GModule, typed as the pointer that is to hold
// it; false when the library lacks it. (Header only: the libraries that load others at run
// time bring GModule themselves.)
template <typename Function>
bool Resolve(GModule* module, const char* name, Function& function)
{
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, name, &symbol) || !symbol)
        return false;
    function = reinterpret_cast<Function>(symbol);
    return true;
}
