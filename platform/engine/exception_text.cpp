/*
 * Turns a captured exception into text by rethrowing it and catching it again, since an
 * exception_ptr gives no direct access to its object. The pointer must not be null.
 */
#include "platform/exception_text.h"

#include "platform/type_name.h"

std::string ExceptionMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

std::string ExceptionTypeName(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return TypeNameOf(e);
    } catch (...) {
        return "unknown";
    }
}
