// The first bytes of a file named as a command come from the medium: its "#!" line and,
// for an ELF program, the program headers that name its loader.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/shell/ElfProgram.h"
#include "platform/shell/FileStart.h"
#include "platform/shell/InterpreterLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size)).first(size < FileStartSize ? size : FileStartSize);
    if (const auto line = ParseInterpreterLine(bytes)) {
        // The kernel's rules: a name with no blank in it, an argument without blanks at
        // either end, and nothing past the line's limit.
        if (line->interpreter.empty() || line->interpreter.find_first_of(" \t\n") != std::string::npos ||
            line->interpreter.size() + (line->argument ? line->argument->size() : 0) > InterpreterLineLimit) {
            std::abort();
        }
    }
    if (const auto loader = ReadElfInterpreter(bytes)) {
        if (loader->empty() || loader->size() >= bytes.size() || loader->find('\0') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
