// The daily forms' classes in the form-class registry: sign-in, its card, daily tasks, the debris
// collection with its reward and found-a-piece notice, the double-reward offer and the discount
// offer. Called once from the start-up's registration of the form classes.
#pragma once

namespace quill {
void registerDailyForms();
}
