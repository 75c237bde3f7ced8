# Effects: content/effects/*.anims, *.particles and *.skeletons -> the animation catalogue
# "Scene/scene.config", the extended particle groups "ParticleEx/particle.bin" and the skeletons
# "Skeleton/skeletons.bin" in ${LANTERNFALL_RESOURCES}, compiled by tools/fxc.
set(_fx_kinds anim particle skeleton)
set(_fx_ext_anim anims)
set(_fx_ext_particle particles)
set(_fx_ext_skeleton skeletons)
set(_fx_out_anim Scene/scene.config)
set(_fx_out_particle ParticleEx/particle.bin)
set(_fx_out_skeleton Skeleton/skeletons.bin)
set(_fx_outputs "")
foreach(_kind ${_fx_kinds})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/effects/*.${_fx_ext_${_kind}})
  list(SORT _sources)
  set(_out ${LANTERNFALL_RESOURCES}/${_fx_out_${_kind}})
  get_filename_component(_dir ${_out} DIRECTORY)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND $<TARGET_FILE:fxc> ${_kind} -o ${_out} ${_sources}
    DEPENDS fxc ${_sources}
    COMMENT "Compiling ${_fx_out_${_kind}}"
    VERBATIM)
  list(APPEND _fx_outputs ${_out})
endforeach()
add_custom_target(content_effects DEPENDS ${_fx_outputs})
add_dependencies(content content_effects)
