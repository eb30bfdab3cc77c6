#pragma once

#include <gmodule.h>

// Libraries loaded at run time, when first needed, through GModule. (Header only: the
// libraries that load others bring GModule themselves.)

// Finds a function of an opened library, typed as the pointer that is to hold it; false
// when the library lacks it.
template <typename Function>
bool Resolve(GModule* module, const char* name, Function& function)
{
    gpointer symbol = nullptr;
    if (!g_module_symbol(module, name, &symbol) || !symbol)
        return false;
    function = reinterpret_cast<Function>(symbol);
    return true;
}

// Opens a library by its file name and fills `library` with `resolveAll(module, library)`.
// A complete one stays loaded for the rest of the run; an incomplete one is closed again
// and not used at all (null).
template <typename Library, typename ResolveAll>
const Library* LoadResident(const char* soname, ResolveAll resolveAll)
{
    GModule* module = g_module_open(soname, static_cast<GModuleFlags>(G_MODULE_BIND_LAZY | G_MODULE_BIND_LOCAL));
    if (!module)
        return nullptr;
    static Library library;
    if (!resolveAll(module, library)) {
        g_module_close(module);
        return nullptr;
    }
    g_module_make_resident(module);
    return &library;
}
