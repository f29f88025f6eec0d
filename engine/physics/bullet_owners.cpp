/*
 * Takes objects out of the dynamics world before freeing them, by the call that fits their real
 * type.
 */
#include "engine/physics/bullet_owners.h"

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

void FreeShape::operator()(btCollisionShape* shape) const { delete shape; }

void LeaveWorld::operator()(btCollisionObject* object) const {
    leave(*world, *object);
    delete object;
}

void LeaveWorld::operator()(btRigidBody* body) const {
    world->removeRigidBody(body);
    delete body;
}

// upcast gives null for a plain collision object; a rigid body must also leave the world's own
// list of bodies.
void leave(btDiscreteDynamicsWorld& world, btCollisionObject& object) {
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(&object);
    }
}

}  // namespace engine::detail
