/*
 * Binds the authored camera keys to private members; a new CameraData starts from the header's
 * initialisers, for example a fov of 40.
 */
#include "game/records/CameraData.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void CameraData::Describe(FieldBuilder<CameraData>& fields) {
    fields.Field("id", &CameraData::id_)
        .Field("followOffset", &CameraData::followOffset_)
        .Field("objectOffset", &CameraData::objectOffset_)
        .Field("fov", &CameraData::fov_)
        .Field("isMovingSideways", &CameraData::isMovingSideways_);
}

}  // namespace Lumora
