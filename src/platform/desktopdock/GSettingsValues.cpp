/*
 * Wraps one GSettings object, held in a shared_ptr<void> released with g_object_unref, to move a
 * dock's keys between the schema and DockValues holding a bool, int64, double or string. Reading
 * keeps only keys the schema has whose stored type is boolean, int32, double or string. Writing
 * batches resets and sets in delay mode, fits each value to the key's type and range with
 * fitted(), and reports to the error stream any value the key refuses. The string-list calls read
 * and set one key directly, and the static calls look up installed schemas and wait for the
 * backend to store changes.
 */
#include "platform/desktopdock/GSettingsValues.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The pointer held is the GSettings the constructor took; this only restores its type.
GSettings *gsettings(const std::shared_ptr<void> &settings)
{
    return static_cast<GSettings *>(settings.get());
}

GSettingsSchema *schemaOf(GSettings *settings)
{
    GSettingsSchema *schema = nullptr;
    // The property hands back a new reference to the schema, so each caller must unref it, as read
    // and write do at their ends.
    g_object_get(settings, "settings-schema", &schema, nullptr);
    return schema;
}

// The value the key can hold nearest to `value`, in the key's own type;
// nothing when the type does not fit.
GVariant *fitted(GSettingsSchemaKey *key, const DockValue &value)
{
    const GVariantType *type = g_settings_schema_key_get_value_type(key);
    GVariant *range = g_settings_schema_key_get_range(key);
    const gchar *kind = nullptr;
    GVariant *detail = nullptr;
    // The range is a (sv) pair of a kind and its detail; only the kind "range" is used as bounds,
    // its detail then holding min and max in the key's own type.
    g_variant_get(range, "(&sv)", &kind, &detail);
    const bool ranged = g_strcmp0(kind, "range") == 0;
    // Integers and reals both count as numbers, so an int64 can fill a double key and a double an
    // int32 key; a bool or string gives nothing.
    const auto number = [&]() -> std::optional<double> {
        if (const auto *whole = std::get_if<std::int64_t>(&value))
            return double(*whole);
        if (const auto *real = std::get_if<double>(&value))
            return *real;
        return std::nullopt;
    };
    GVariant *result = nullptr;
    if (g_variant_type_equal(type, G_VARIANT_TYPE_BOOLEAN)) {
        if (const auto *flag = std::get_if<bool>(&value))
            result = g_variant_new_boolean(*flag);
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_INT32)) {
        // NaN and infinities give no variant rather than a clamped one.
        if (const std::optional<double> n = number(); n && std::isfinite(*n)) {
            double low = std::numeric_limits<gint32>::min(), high = std::numeric_limits<gint32>::max();
            if (ranged) {
                gint32 min = 0, max = 0;
                g_variant_get(detail, "(ii)", &min, &max);
                low = min;
                high = max;
            }
            // Rounded and clamped as a double before narrowing, so the cast never sees a value
            // outside gint32; e.g. 2.6 on a 0..2 range rounds to 3 and clamps to 2, and 1e12 on an
            // unranged key becomes the int32 maximum.
            result = g_variant_new_int32(gint32(std::clamp(std::round(*n), low, high)));
        }
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_DOUBLE)) {
        if (const std::optional<double> n = number(); n && std::isfinite(*n)) {
            // Without a range the bounds are the finite extremes, so every finite value passes
            // unchanged.
            double low = -std::numeric_limits<double>::max(), high = std::numeric_limits<double>::max();
            if (ranged)
                g_variant_get(detail, "(dd)", &low, &high);
            result = g_variant_new_double(std::clamp(*n, low, high));
        }
    } else if (g_variant_type_equal(type, G_VARIANT_TYPE_STRING)) {
        if (const auto *text = std::get_if<std::string>(&value))
            result = g_variant_new_string(text->c_str());
    }
    // Both the detail, taken out through "v", and the range are owned here and released whichever
    // branch ran.
    g_variant_unref(detail);
    g_variant_unref(range);
    // The new variant is floating; sinking it gives the caller one full reference to drop, as
    // write does. Null means the value's type does not fit the key.
    return result ? g_variant_ref_sink(result) : nullptr;
}

std::string printed(const DockValue &value)
{
    if (const auto *flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const auto *whole = std::get_if<std::int64_t>(&value))
        return std::to_string(*whole);
    if (const auto *real = std::get_if<double>(&value))
        return std::to_string(*real);
    return std::get<std::string>(value);
}

} // namespace

GSettingsValues::GSettingsValues(void *settings)
    : m_settings(settings, g_object_unref)
{
}

DockValues GSettingsValues::read(const std::vector<std::string> &keys) const
{
    GSettings *settings = gsettings(m_settings);
    GSettingsSchema *schema = schemaOf(settings);
    DockValues values;
    for (const std::string &name : keys) {
        // Names the schema lacks are skipped, so the result can hold fewer entries than `keys`.
        if (!g_settings_schema_has_key(schema, name.c_str()))
            continue;
        GVariant *value = g_settings_get_value(settings, name.c_str());
        // A value of any other type is left out of the result as well.
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
            values.emplace(name, bool(g_variant_get_boolean(value)));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT32))
            values.emplace(name, std::int64_t(g_variant_get_int32(value)));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE))
            values.emplace(name, g_variant_get_double(value));
        else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
            values.emplace(name, std::string(g_variant_get_string(value, nullptr)));
        g_variant_unref(value);
    }
    g_settings_schema_unref(schema);
    return values;
}

void GSettingsValues::write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err)
{
    GSettings *settings = gsettings(m_settings);
    GSettingsSchema *schema = schemaOf(settings);
    // Delay mode gathers the resets and sets so that g_settings_apply below commits them together;
    // the mode stays on afterwards, which is why setStrings applies too.
    g_settings_delay(settings);
    // Resets run first, so a key both reset and given a value ends with the value.
    for (const std::string &name : resets) {
        if (g_settings_schema_has_key(schema, name.c_str()))
            g_settings_reset(settings, name.c_str());
    }
    for (const auto &[name, value] : values) {
        GSettingsSchemaKey *key
            = g_settings_schema_has_key(schema, name.c_str()) ? g_settings_schema_get_key(schema, name.c_str()) : nullptr;
        GVariant *variant = key ? fitted(key, value) : nullptr;
        // The schema's own range check also covers keys whose range kind fitted does not clamp; a
        // value refused here, or one whose type did not fit, leaves the key unchanged and is
        // reported once.
        if (variant && g_settings_schema_key_range_check(key, variant))
            g_settings_set_value(settings, name.c_str(), variant);
        else
            err << "killall: " << g_settings_schema_get_id(schema) << " refuses " << name << " = " << printed(value)
                << "; it is left as it was\n";
        if (variant)
            g_variant_unref(variant);
        if (key)
            g_settings_schema_key_unref(key);
    }
    g_settings_apply(settings);
    g_settings_schema_unref(schema);
}

std::vector<std::string> GSettingsValues::strings(const char *key) const
{
    std::vector<std::string> list;
    // The returned array is owned and null-terminated; its strings are copied before it is freed.
    gchar **values = g_settings_get_strv(gsettings(m_settings), key);
    for (gchar **value = values; value && *value; ++value)
        list.emplace_back(*value);
    g_strfreev(values);
    return list;
}

bool GSettingsValues::setStrings(const char *key, const std::vector<std::string> &list)
{
    std::vector<const gchar *> values;
    for (const std::string &value : list)
        values.push_back(value.c_str());
    // g_settings_set_strv needs a null-terminated array; the pointers stay valid because `list`
    // outlives the call.
    values.push_back(nullptr);
    const bool stored = g_settings_set_strv(gsettings(m_settings), key, values.data());
    // The settings may be in delay-apply mode from an earlier write.
    g_settings_apply(gsettings(m_settings));
    return stored;
}

bool GSettingsValues::hasSchema(const char *id)
{
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    // Recursive lookup also searches the source's parents; only presence matters, so the reference
    // is dropped at once and the pointer is only tested, never used.
    GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, id, TRUE) : nullptr;
    if (schema)
        g_settings_schema_unref(schema);
    return schema;
}

void GSettingsValues::sync()
{
    // Blocks until every pending write has reached the backend.
    g_settings_sync();
}
