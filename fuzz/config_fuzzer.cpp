// Reads the input as a configuration file.
#include "core/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reset_fuzz_state();
    std::string name = write_scratch_file("fuzz.conf", data, size);
    read_config_file(name.c_str());
    return 0;
}
