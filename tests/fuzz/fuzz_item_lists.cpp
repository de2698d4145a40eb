// The stored lists of pinned items, folders and always-hidden applications:
// what decodes encodes and decodes again to the same records.
#include "items/Folder.h"
#include "items/ItemJson.h"
#include "items/MyApp.h"
#include "items/MyIncludedApps.h"

#include <QJsonDocument>

#include <cstdlib>

namespace {

template <typename Record> void roundTrip(const QJsonArray &array)
{
    const std::optional<QList<Record>> records = ItemJson::decodeList<Record>(array);
    if (!records)
        return;
    const QJsonArray encoded = ItemJson::encodeList(*records);
    const std::optional<QList<Record>> again = ItemJson::decodeList<Record>(encoded);
    if (!again || ItemJson::encodeList(*again) != encoded)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonArray array
        = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))).array();
    roundTrip<Folder>(array);
    roundTrip<MyApp>(array);
    roundTrip<MyIncludedApps>(array);
    return 0;
}
