#include "sources/Features/ScientistsLogic/Api/scientists_configs.h"

#include "TolmarEngine/native/common/config.h"

namespace scientists_logic::api::configs {

plist::Elem scienceJournalConfig() {
    return config::getNum() > static_cast<int>(kScienceJournalConfig)
               ? plist::Elem(config::get(kScienceJournalConfig))
               : plist::Elem();
}

} // namespace scientists_logic::api::configs
