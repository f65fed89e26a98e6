// Any file contents through the save-record loader: the record to play on is
// always valid (mending it again changes nothing) and prints as JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/data/SaveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    save::LoadedRecord loaded = save::readRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    save::SaveRecord record = loaded.useDefaults ? save::SaveRecord::defaults() : loaded.record;
    if (!record.repair().empty()) std::abort();
    if (size != save::kRecordSize && !loaded.useDefaults && !loaded.damaged) std::abort();
    int hero = record.getInt(save::kFightPrincessId);
    if (hero < 1001 || hero > 1003 || record.getInt(save::kPrincessIds, hero - 1001) != hero) std::abort();
    auto json = nlohmann::json::parse(record.toJson(), nullptr, false);
    if (json.is_discarded()) std::abort();
    return 0;
}
