// The IP-lookup service's answer as the game reads it: an answer is taken only when it is a JSON
// object whose data.city is a string, and the city is that string.
#include "FuzzTarget.h"

#include "publisher/AreaAdMgr.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    const std::string_view body = Fuzz::Text(data, size);
    std::string error;
    const std::optional<AddressResponseBody> answer = AddressResponseBody::FromJson(body, &error);
    FUZZ_CHECK(answer.has_value() == error.empty());
    if (!answer) return 0;
    // Taken only from a document the library reads the same way, with the city where it says.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    FUZZ_CHECK(document.is_object() && document.contains("data") && document["data"].contains("city"));
    FUZZ_CHECK(document["data"]["city"].get<std::string>() == answer->data.city);
    return 0;
}
